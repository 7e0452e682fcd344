<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sv">
<context>
    <name>Class1</name>
    <message>
        <source>You&apos;ve filled the list box. Abandoning search...</source>
        <translation>Resultatlistan är full. Sökningen avbryts...</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Finds the files that match a pattern (by default *.m3u) below a folder and
opens the one you double-click. The folder and the pattern are chosen in the
window and remembered; the window system&apos;s own options (-platform, -style)
are accepted.</source>
        <translation>Hittar filerna som matchar ett mönster (som standard *.m3u) i en mapp och alla
dess undermappar och öppnar den fil du dubbelklickar på. Mappen och mönstret
väljs i fönstret och sparas till nästa gång; fönstersystemets egna flaggor
(-platform, -style) godtas också.</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Oväntat argument &apos;%1&apos;.</translation>
    </message>
</context>
<context>
    <name>DesktopFileOpener</name>
    <message>
        <source>The file could not be handed to the desktop&apos;s opener:

%1</source>
        <translation>Filen kunde inte lämnas över till skrivbordet för att öppnas:

%1</translation>
    </message>
    <message>
        <source>The file&apos;s full path is longer than the system can open:

%1</source>
        <translation>Filens fullständiga sökväg är längre än systemet kan öppna:

%1</translation>
    </message>
</context>
<context>
    <name>DisplayCheck</name>
    <message>
        <source>no display to open the window on</source>
        <translation>ingen skärm att öppna fönstret på</translation>
    </message>
    <message>
        <source>neither DISPLAY nor WAYLAND_DISPLAY is set</source>
        <translation>varken DISPLAY eller WAYLAND_DISPLAY är satt</translation>
    </message>
</context>
<context>
    <name>Instructions</name>
    <message>
        <source>The instructions cannot be read. They were expected in this file:

%1</source>
        <translation>Instruktionerna kan inte läsas. De förväntades finnas i den här filen:

%1</translation>
    </message>
</context>
<context>
    <name>SearchWindow</name>
    <message>
        <source>Found files</source>
        <translation>Hittade filer</translation>
    </message>
    <message>
        <source>Search &amp;Criteria:</source>
        <translation>Sök&amp;kriterier:</translation>
    </message>
    <message>
        <source>Search criteria</source>
        <translation>Sökkriterier</translation>
    </message>
    <message>
        <source>Drives</source>
        <translation>Enheter</translation>
    </message>
    <message>
        <source>Drive list</source>
        <translation>Enhetslista</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Mappar</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Filer</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;täng</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Sök</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Avsluta</translation>
    </message>
    <message>
        <source>Folder browser</source>
        <translation>Mappval</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Resultat</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Inställningar</translation>
    </message>
    <message>
        <source>&amp;Instructions</source>
        <translation>&amp;Instruktioner</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Sökväg</translation>
    </message>
    <message>
        <source>The remembered folder &quot;%1&quot; cannot be opened.</source>
        <translation>Den sparade mappen ”%1” kan inte öppnas.</translation>
    </message>
    <message>
        <source>Select a path to search from and click &apos;Search&apos;.</source>
        <translation>Välj mappen att söka i och klicka på ”Sök”.</translation>
    </message>
    <message>
        <source>Select Path</source>
        <translation>Välj mapp</translation>
    </message>
    <message>
        <source>Quorvel could not save the folder and the pattern for the next start:
%1</source>
        <translation>Quorvel kunde inte spara mappen och mönstret till nästa start:
%1</translation>
    </message>
</context>
</TS>
