<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>Class1</name>
    <message>
        <source>You&apos;ve filled the list box. Abandoning search...</source>
        <translation>A lista de resultados está cheia. A pesquisa será interrompida...</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Finds the files that match a pattern (by default *.m3u) below a folder and
opens the one you double-click. The folder and the pattern are chosen in the
window and remembered; the window system&apos;s own options (-platform, -style)
are accepted.</source>
        <translation>Encontra, em uma pasta e em todas as suas subpastas, os arquivos que
correspondem a um padrão (*.m3u, se nenhum outro for escolhido) e abre aquele
em que você clicar duas vezes. A pasta e o padrão são escolhidos na janela e
memorizados; também são aceitas as opções do próprio sistema de janelas
(-platform, -style).</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Argumento inesperado &apos;%1&apos;.</translation>
    </message>
</context>
<context>
    <name>DesktopFileOpener</name>
    <message>
        <source>The file could not be handed to the desktop&apos;s opener:

%1</source>
        <translation>Não foi possível passar o arquivo à área de trabalho para abri-lo:

%1</translation>
    </message>
    <message>
        <source>The file&apos;s full path is longer than the system can open:

%1</source>
        <translation>O caminho completo do arquivo é mais longo do que o sistema consegue abrir:

%1</translation>
    </message>
</context>
<context>
    <name>DisplayCheck</name>
    <message>
        <source>no display to open the window on</source>
        <translation>nenhuma tela onde abrir a janela</translation>
    </message>
    <message>
        <source>neither DISPLAY nor WAYLAND_DISPLAY is set</source>
        <translation>nem DISPLAY nem WAYLAND_DISPLAY estão definidas</translation>
    </message>
</context>
<context>
    <name>Instructions</name>
    <message>
        <source>The instructions cannot be read. They were expected in this file:

%1</source>
        <translation>Não foi possível ler as instruções. Elas deveriam estar neste arquivo:

%1</translation>
    </message>
</context>
<context>
    <name>SearchWindow</name>
    <message>
        <source>Found files</source>
        <translation>Arquivos encontrados</translation>
    </message>
    <message>
        <source>Search &amp;Criteria:</source>
        <translation>&amp;Critérios:</translation>
    </message>
    <message>
        <source>Search criteria</source>
        <translation>Critérios de pesquisa</translation>
    </message>
    <message>
        <source>Drives</source>
        <translation>Unidades</translation>
    </message>
    <message>
        <source>Drive list</source>
        <translation>Lista de unidades</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Pastas</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Arquivos</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fechar</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Pesquisar</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Sair</translation>
    </message>
    <message>
        <source>Folder browser</source>
        <translation>Seleção de pasta</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Resultados</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Configurações</translation>
    </message>
    <message>
        <source>&amp;Instructions</source>
        <translation>&amp;Instruções</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Caminho</translation>
    </message>
    <message>
        <source>The remembered folder &quot;%1&quot; cannot be opened.</source>
        <translation>Não é possível abrir a pasta memorizada “%1”.</translation>
    </message>
    <message>
        <source>Select a path to search from and click &apos;Search&apos;.</source>
        <translation>Escolha a pasta em que pesquisar e clique em “Pesquisar”.</translation>
    </message>
    <message>
        <source>Select Path</source>
        <translation>Escolher pasta</translation>
    </message>
    <message>
        <source>Quorvel could not save the folder and the pattern for the next start:
%1</source>
        <translation>O Quorvel não pôde salvar a pasta e o padrão para a próxima inicialização:
%1</translation>
    </message>
</context>
</TS>
