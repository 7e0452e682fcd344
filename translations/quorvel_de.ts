<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Class1</name>
    <message>
        <source>You&apos;ve filled the list box. Abandoning search...</source>
        <translation>Die Ergebnisliste ist voll. Die Suche wird abgebrochen...</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Finds the files that match a pattern (by default *.m3u) below a folder and
opens the one you double-click. The folder and the pattern are chosen in the
window and remembered; the window system&apos;s own options (-platform, -style)
are accepted.</source>
        <translation>Findet unterhalb eines Ordners die Dateien, die zu einem Muster passen
(ohne Angabe *.m3u), und öffnet die doppelt angeklickte. Ordner und Muster
werden im Fenster gewählt und gemerkt; die Optionen des Fenstersystems
(-platform, -style) werden angenommen.</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Unerwartetes Argument &apos;%1&apos;.</translation>
    </message>
</context>
<context>
    <name>DesktopFileOpener</name>
    <message>
        <source>The file could not be handed to the desktop&apos;s opener:

%1</source>
        <translation>Die Datei konnte nicht zum Öffnen an die Arbeitsumgebung übergeben werden:

%1</translation>
    </message>
    <message>
        <source>The file&apos;s full path is longer than the system can open:

%1</source>
        <translation>Der vollständige Pfad der Datei ist länger, als das System öffnen kann:

%1</translation>
    </message>
</context>
<context>
    <name>DisplayCheck</name>
    <message>
        <source>no display to open the window on</source>
        <translation>kein Display, auf dem sich das Fenster öffnen lässt</translation>
    </message>
    <message>
        <source>neither DISPLAY nor WAYLAND_DISPLAY is set</source>
        <translation>weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt</translation>
    </message>
</context>
<context>
    <name>Instructions</name>
    <message>
        <source>The instructions cannot be read. They were expected in this file:

%1</source>
        <translation>Die Anleitung kann nicht gelesen werden. Sie wurde in dieser Datei erwartet:

%1</translation>
    </message>
</context>
<context>
    <name>SearchWindow</name>
    <message>
        <source>Found files</source>
        <translation>Gefundene Dateien</translation>
    </message>
    <message>
        <source>Search &amp;Criteria:</source>
        <translation>Such&amp;kriterien:</translation>
    </message>
    <message>
        <source>Search criteria</source>
        <translation>Suchkriterien</translation>
    </message>
    <message>
        <source>Drives</source>
        <translation>Laufwerke</translation>
    </message>
    <message>
        <source>Drive list</source>
        <translation>Laufwerksliste</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Folder browser</source>
        <translation>Ordnerauswahl</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Ergebnisse</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>&amp;Instructions</source>
        <translation>&amp;Anleitung</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Pfad</translation>
    </message>
    <message>
        <source>The remembered folder &quot;%1&quot; cannot be opened.</source>
        <translation>Der gespeicherte Ordner „%1“ kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Select a path to search from and click &apos;Search&apos;.</source>
        <translation>Wählen Sie den Ordner, in dem gesucht werden soll, und klicken Sie auf „Suchen“.</translation>
    </message>
    <message>
        <source>Select Path</source>
        <translation>Ordner wählen</translation>
    </message>
    <message>
        <source>Quorvel could not save the folder and the pattern for the next start:
%1</source>
        <translation>Quorvel konnte Ordner und Muster für den nächsten Start nicht speichern:
%1</translation>
    </message>
</context>
</TS>
