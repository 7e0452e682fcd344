<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uk">
<context>
    <name>Class1</name>
    <message>
        <source>You&apos;ve filled the list box. Abandoning search...</source>
        <translation>Список результатів заповнено. Пошук припиняється...</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Finds the files that match a pattern (by default *.m3u) below a folder and
opens the one you double-click. The folder and the pattern are chosen in the
window and remembered; the window system&apos;s own options (-platform, -style)
are accepted.</source>
        <translation>Знаходить у теці та всіх її підтеках файли, що відповідають шаблону (типово
*.m3u), і відкриває той, на якому двічі клацнули. Теку й шаблон вибирають у
вікні, і програма їх запам’ятовує; власні параметри віконної системи
(-platform, -style) також приймаються.</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Неочікуваний аргумент &apos;%1&apos;.</translation>
    </message>
</context>
<context>
    <name>DesktopFileOpener</name>
    <message>
        <source>The file could not be handed to the desktop&apos;s opener:

%1</source>
        <translation>Не вдалося передати файл середовищу стільниці для відкриття:

%1</translation>
    </message>
    <message>
        <source>The file&apos;s full path is longer than the system can open:

%1</source>
        <translation>Повний шлях до файлу довший, ніж може відкрити система:

%1</translation>
    </message>
</context>
<context>
    <name>DisplayCheck</name>
    <message>
        <source>no display to open the window on</source>
        <translation>немає дисплея, на якому можна відкрити вікно</translation>
    </message>
    <message>
        <source>neither DISPLAY nor WAYLAND_DISPLAY is set</source>
        <translation>не встановлено ні DISPLAY, ні WAYLAND_DISPLAY</translation>
    </message>
</context>
<context>
    <name>Instructions</name>
    <message>
        <source>The instructions cannot be read. They were expected in this file:

%1</source>
        <translation>Не вдалося прочитати інструкцію. Вона мала бути в цьому файлі:

%1</translation>
    </message>
</context>
<context>
    <name>SearchWindow</name>
    <message>
        <source>Found files</source>
        <translation>Знайдені файли</translation>
    </message>
    <message>
        <source>Search &amp;Criteria:</source>
        <translation>&amp;Критерії:</translation>
    </message>
    <message>
        <source>Search criteria</source>
        <translation>Критерії пошуку</translation>
    </message>
    <message>
        <source>Drives</source>
        <translation>Диски</translation>
    </message>
    <message>
        <source>Drive list</source>
        <translation>Список дисків</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Теки</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Файли</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Закрити</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Шукати</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Вийти</translation>
    </message>
    <message>
        <source>Folder browser</source>
        <translation>Вибір теки</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Результати</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Налаштування</translation>
    </message>
    <message>
        <source>&amp;Instructions</source>
        <translation>&amp;Інструкція</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Шлях</translation>
    </message>
    <message>
        <source>The remembered folder &quot;%1&quot; cannot be opened.</source>
        <translation>Не вдається відкрити збережену теку «%1».</translation>
    </message>
    <message>
        <source>Select a path to search from and click &apos;Search&apos;.</source>
        <translation>Виберіть теку для пошуку й натисніть «Шукати».</translation>
    </message>
    <message>
        <source>Select Path</source>
        <translation>Вибір теки</translation>
    </message>
    <message>
        <source>Quorvel could not save the folder and the pattern for the next start:
%1</source>
        <translation>Програмі Quorvel не вдалося зберегти теку й шаблон для наступного запуску:
%1</translation>
    </message>
</context>
</TS>
