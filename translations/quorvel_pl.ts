<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl">
<context>
    <name>Class1</name>
    <message>
        <source>You&apos;ve filled the list box. Abandoning search...</source>
        <translation>Lista wyników jest pełna. Wyszukiwanie zostaje przerwane...</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Finds the files that match a pattern (by default *.m3u) below a folder and
opens the one you double-click. The folder and the pattern are chosen in the
window and remembered; the window system&apos;s own options (-platform, -style)
are accepted.</source>
        <translation>Wyszukuje w folderze i wszystkich jego podfolderach pliki pasujące do wzorca
(domyślnie *.m3u) i otwiera ten, który zostanie dwukrotnie kliknięty. Folder i
wzorzec wybiera się w oknie, a program je zapamiętuje; akceptowane są też
opcje samego systemu okien (-platform, -style).</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Nieoczekiwany argument &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>DesktopFileOpener</name>
    <message>
        <source>The file could not be handed to the desktop&apos;s opener:

%1</source>
        <translation>Nie udało się przekazać pliku do otwarcia przez środowisko pulpitu:

%1</translation>
    </message>
    <message>
        <source>The file&apos;s full path is longer than the system can open:

%1</source>
        <translation>Pełna ścieżka pliku jest dłuższa, niż system potrafi otworzyć:

%1</translation>
    </message>
</context>
<context>
    <name>DisplayCheck</name>
    <message>
        <source>no display to open the window on</source>
        <translation>brak ekranu, na którym można otworzyć okno</translation>
    </message>
    <message>
        <source>neither DISPLAY nor WAYLAND_DISPLAY is set</source>
        <translation>nie ustawiono ani DISPLAY, ani WAYLAND_DISPLAY</translation>
    </message>
</context>
<context>
    <name>Instructions</name>
    <message>
        <source>The instructions cannot be read. They were expected in this file:

%1</source>
        <translation>Nie można odczytać instrukcji. Oczekiwano jej w tym pliku:

%1</translation>
    </message>
</context>
<context>
    <name>SearchWindow</name>
    <message>
        <source>Found files</source>
        <translation>Znalezione pliki</translation>
    </message>
    <message>
        <source>Search &amp;Criteria:</source>
        <translation>K&amp;ryteria:</translation>
    </message>
    <message>
        <source>Search criteria</source>
        <translation>Kryteria wyszukiwania</translation>
    </message>
    <message>
        <source>Drives</source>
        <translation>Napędy</translation>
    </message>
    <message>
        <source>Drive list</source>
        <translation>Lista napędów</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Foldery</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Pliki</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Zamknij</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Szukaj</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>Za&amp;kończ</translation>
    </message>
    <message>
        <source>Folder browser</source>
        <translation>Wybór folderu</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Wyniki</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ustawienia</translation>
    </message>
    <message>
        <source>&amp;Instructions</source>
        <translation>&amp;Instrukcja</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Ścieżka</translation>
    </message>
    <message>
        <source>The remembered folder &quot;%1&quot; cannot be opened.</source>
        <translation>Nie można otworzyć zapamiętanego folderu „%1”.</translation>
    </message>
    <message>
        <source>Select a path to search from and click &apos;Search&apos;.</source>
        <translation>Wybierz folder do przeszukania i kliknij „Szukaj”.</translation>
    </message>
    <message>
        <source>Select Path</source>
        <translation>Wybierz folder</translation>
    </message>
    <message>
        <source>Quorvel could not save the folder and the pattern for the next start:
%1</source>
        <translation>Program Quorvel nie mógł zapisać folderu i wzorca do następnego uruchomienia:
%1</translation>
    </message>
</context>
</TS>
