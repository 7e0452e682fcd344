<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it">
<context>
    <name>Class1</name>
    <message>
        <source>You&apos;ve filled the list box. Abandoning search...</source>
        <translation>L&apos;elenco dei risultati è pieno. La ricerca viene interrotta...</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Finds the files that match a pattern (by default *.m3u) below a folder and
opens the one you double-click. The folder and the pattern are chosen in the
window and remembered; the window system&apos;s own options (-platform, -style)
are accepted.</source>
        <translation>Trova in una cartella e in tutte le sue sottocartelle i file che corrispondono
a un modello (predefinito: *.m3u) e apre quello su cui si fa doppio clic. La
cartella e il modello si scelgono nella finestra e vengono ricordati; sono
accettate anche le opzioni proprie del sistema di finestre
(-platform, -style).</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Argomento inatteso &apos;%1&apos;.</translation>
    </message>
</context>
<context>
    <name>DesktopFileOpener</name>
    <message>
        <source>The file could not be handed to the desktop&apos;s opener:

%1</source>
        <translation>Non è stato possibile passare il file al desktop per aprirlo:

%1</translation>
    </message>
    <message>
        <source>The file&apos;s full path is longer than the system can open:

%1</source>
        <translation>Il percorso completo del file è più lungo di quanto il sistema possa aprire:

%1</translation>
    </message>
</context>
<context>
    <name>DisplayCheck</name>
    <message>
        <source>no display to open the window on</source>
        <translation>nessuno schermo su cui aprire la finestra</translation>
    </message>
    <message>
        <source>neither DISPLAY nor WAYLAND_DISPLAY is set</source>
        <translation>non è impostato né DISPLAY né WAYLAND_DISPLAY</translation>
    </message>
</context>
<context>
    <name>Instructions</name>
    <message>
        <source>The instructions cannot be read. They were expected in this file:

%1</source>
        <translation>Impossibile leggere le istruzioni. Erano attese in questo file:

%1</translation>
    </message>
</context>
<context>
    <name>SearchWindow</name>
    <message>
        <source>Found files</source>
        <translation>File trovati</translation>
    </message>
    <message>
        <source>Search &amp;Criteria:</source>
        <translation>C&amp;riteri:</translation>
    </message>
    <message>
        <source>Search criteria</source>
        <translation>Criteri di ricerca</translation>
    </message>
    <message>
        <source>Drives</source>
        <translation>Unità</translation>
    </message>
    <message>
        <source>Drive list</source>
        <translation>Elenco delle unità</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Cartelle</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>File</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>C&amp;hiudi</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Cerca</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Esci</translation>
    </message>
    <message>
        <source>Folder browser</source>
        <translation>Scelta della cartella</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Risultati</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>&amp;Instructions</source>
        <translation>&amp;Istruzioni</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Percorso</translation>
    </message>
    <message>
        <source>The remembered folder &quot;%1&quot; cannot be opened.</source>
        <translation>Impossibile aprire la cartella memorizzata «%1».</translation>
    </message>
    <message>
        <source>Select a path to search from and click &apos;Search&apos;.</source>
        <translation>Selezionare la cartella in cui cercare e fare clic su «Cerca».</translation>
    </message>
    <message>
        <source>Select Path</source>
        <translation>Seleziona cartella</translation>
    </message>
    <message>
        <source>Quorvel could not save the folder and the pattern for the next start:
%1</source>
        <translation>Quorvel non è riuscito a salvare la cartella e il modello per il prossimo avvio:
%1</translation>
    </message>
</context>
</TS>
