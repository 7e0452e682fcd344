<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Class1</name>
    <message>
        <source>You&apos;ve filled the list box. Abandoning search...</source>
        <translation>La liste des résultats est pleine. La recherche s&apos;arrête...</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Finds the files that match a pattern (by default *.m3u) below a folder and
opens the one you double-click. The folder and the pattern are chosen in the
window and remembered; the window system&apos;s own options (-platform, -style)
are accepted.</source>
        <translation>Trouve sous un dossier les fichiers qui correspondent à un motif (par défaut
*.m3u) et ouvre celui sur lequel vous double-cliquez. Le dossier et le motif
se choisissent dans la fenêtre et sont mémorisés&#xa0;; les options propres au
système de fenêtres (-platform, -style) sont acceptées.</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Argument inattendu &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>DesktopFileOpener</name>
    <message>
        <source>The file could not be handed to the desktop&apos;s opener:

%1</source>
        <translation>Le fichier n&apos;a pas pu être transmis au bureau pour être ouvert&#xa0;:

%1</translation>
    </message>
    <message>
        <source>The file&apos;s full path is longer than the system can open:

%1</source>
        <translation>Le chemin complet du fichier est plus long que ce que le système peut ouvrir :

%1</translation>
    </message>
</context>
<context>
    <name>DisplayCheck</name>
    <message>
        <source>no display to open the window on</source>
        <translation>aucun affichage où ouvrir la fenêtre</translation>
    </message>
    <message>
        <source>neither DISPLAY nor WAYLAND_DISPLAY is set</source>
        <translation>ni DISPLAY ni WAYLAND_DISPLAY n&apos;est défini</translation>
    </message>
</context>
<context>
    <name>Instructions</name>
    <message>
        <source>The instructions cannot be read. They were expected in this file:

%1</source>
        <translation>Le mode d&apos;emploi ne peut pas être lu. Il était attendu dans ce fichier&#xa0;:

%1</translation>
    </message>
</context>
<context>
    <name>SearchWindow</name>
    <message>
        <source>Found files</source>
        <translation>Fichiers trouvés</translation>
    </message>
    <message>
        <source>Search &amp;Criteria:</source>
        <translation>&amp;Critères&#xa0;:</translation>
    </message>
    <message>
        <source>Search criteria</source>
        <translation>Critères de recherche</translation>
    </message>
    <message>
        <source>Drives</source>
        <translation>Lecteurs</translation>
    </message>
    <message>
        <source>Drive list</source>
        <translation>Liste des lecteurs</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Dossiers</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Fichiers</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Rechercher</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>Folder browser</source>
        <translation>Choix du dossier</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Résultats</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>&amp;Instructions</source>
        <translation>&amp;Mode d&apos;emploi</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Chemin</translation>
    </message>
    <message>
        <source>The remembered folder &quot;%1&quot; cannot be opened.</source>
        <translation>Le dossier mémorisé «&#xa0;%1&#xa0;» ne peut pas être ouvert.</translation>
    </message>
    <message>
        <source>Select a path to search from and click &apos;Search&apos;.</source>
        <translation>Choisissez le dossier où chercher, puis cliquez sur «&#xa0;Rechercher&#xa0;».</translation>
    </message>
    <message>
        <source>Select Path</source>
        <translation>Choisir le dossier</translation>
    </message>
    <message>
        <source>Quorvel could not save the folder and the pattern for the next start:
%1</source>
        <translation>Quorvel n&apos;a pas pu enregistrer le dossier et le motif pour le prochain démarrage&#xa0;:
%1</translation>
    </message>
</context>
</TS>
