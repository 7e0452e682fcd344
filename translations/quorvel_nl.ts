<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl">
<context>
    <name>Class1</name>
    <message>
        <source>You&apos;ve filled the list box. Abandoning search...</source>
        <translation>De resultatenlijst is vol. Het zoeken wordt afgebroken...</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Finds the files that match a pattern (by default *.m3u) below a folder and
opens the one you double-click. The folder and the pattern are chosen in the
window and remembered; the window system&apos;s own options (-platform, -style)
are accepted.</source>
        <translation>Zoekt in een map en alle onderliggende mappen de bestanden die aan een patroon
voldoen (standaard *.m3u) en opent het bestand waarop u dubbelklikt. De map en
het patroon worden in het venster gekozen en onthouden; ook de eigen opties
van het venstersysteem (-platform, -style) worden geaccepteerd.</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Onverwacht argument: &apos;%1&apos;.</translation>
    </message>
</context>
<context>
    <name>DesktopFileOpener</name>
    <message>
        <source>The file could not be handed to the desktop&apos;s opener:

%1</source>
        <translation>Het bestand kon niet aan het bureaublad worden doorgegeven om het te openen:

%1</translation>
    </message>
    <message>
        <source>The file&apos;s full path is longer than the system can open:

%1</source>
        <translation>Het volledige pad van het bestand is langer dan het systeem kan openen:

%1</translation>
    </message>
</context>
<context>
    <name>DisplayCheck</name>
    <message>
        <source>no display to open the window on</source>
        <translation>geen beeldscherm om het venster op te openen</translation>
    </message>
    <message>
        <source>neither DISPLAY nor WAYLAND_DISPLAY is set</source>
        <translation>noch DISPLAY noch WAYLAND_DISPLAY is ingesteld</translation>
    </message>
</context>
<context>
    <name>Instructions</name>
    <message>
        <source>The instructions cannot be read. They were expected in this file:

%1</source>
        <translation>De handleiding kan niet worden gelezen. Ze werd verwacht in dit bestand:

%1</translation>
    </message>
</context>
<context>
    <name>SearchWindow</name>
    <message>
        <source>Found files</source>
        <translation>Gevonden bestanden</translation>
    </message>
    <message>
        <source>Search &amp;Criteria:</source>
        <translation>Zoek&amp;criteria:</translation>
    </message>
    <message>
        <source>Search criteria</source>
        <translation>Zoekcriteria</translation>
    </message>
    <message>
        <source>Drives</source>
        <translation>Stations</translation>
    </message>
    <message>
        <source>Drive list</source>
        <translation>Lijst van stations</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Mappen</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Bestanden</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Sluiten</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Zoeken</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Afsluiten</translation>
    </message>
    <message>
        <source>Folder browser</source>
        <translation>Mapkeuze</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Resultaten</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Instellingen</translation>
    </message>
    <message>
        <source>&amp;Instructions</source>
        <translation>&amp;Handleiding</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Pad</translation>
    </message>
    <message>
        <source>The remembered folder &quot;%1&quot; cannot be opened.</source>
        <translation>De onthouden map ‘%1’ kan niet worden geopend.</translation>
    </message>
    <message>
        <source>Select a path to search from and click &apos;Search&apos;.</source>
        <translation>Kies de map waarin gezocht moet worden en klik op ‘Zoeken’.</translation>
    </message>
    <message>
        <source>Select Path</source>
        <translation>Map kiezen</translation>
    </message>
    <message>
        <source>Quorvel could not save the folder and the pattern for the next start:
%1</source>
        <translation>Quorvel kon de map en het patroon niet opslaan voor de volgende start:
%1</translation>
    </message>
</context>
</TS>
