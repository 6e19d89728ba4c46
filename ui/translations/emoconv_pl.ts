<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl">
<context>
    <name>CommandRunner</name>
    <message>
        <source>Reading the list...</source>
        <translation>Wczytywanie listy...</translation>
    </message>
    <message>
        <source>Converting the list...</source>
        <translation>Konwertowanie listy...</translation>
    </message>
    <message>
        <source>Showing the list...</source>
        <translation>Wyświetlanie listy...</translation>
    </message>
    <message>
        <source>Adding the records to the output list...</source>
        <translation>Dodawanie rekordów do listy wyjściowej...</translation>
    </message>
    <message>
        <source>Saving the output list...</source>
        <translation>Zapisywanie listy wyjściowej...</translation>
    </message>
</context>
<context>
    <name>ConversionJob</name>
    <message>
        <source>The network value holds a line end, which would split every record into more than three lines</source>
        <translation>Wartość sieci zawiera koniec wiersza, który podzieliłby każdy rekord na więcej niż trzy wiersze</translation>
    </message>
</context>
<context>
    <name>FileDialog</name>
    <message>
        <source>Folder</source>
        <extracomment>The type of a folder in the file dialog&apos;s list.</extracomment>
        <translation>Folder</translation>
    </message>
    <message>
        <source>File</source>
        <extracomment>The type of a file whose name tells none, in the file dialog&apos;s list.</extracomment>
        <translation>Plik</translation>
    </message>
    <message>
        <source>Open folder</source>
        <extracomment>The title of the dialog that chooses a folder to open.</extracomment>
        <translation>Otwórz folder</translation>
    </message>
</context>
<context>
    <name>FindingText</name>
    <message>
        <source>&quot;%1&quot;</source>
        <extracomment>An emoticon text or a file name quoted inside a message.</extracomment>
        <translation>„%1”</translation>
    </message>
    <message>
        <source>The group never closes: no field before the image file name ends with &quot;)&quot;.</source>
        <translation>Grupa nie jest zamknięta: żadne pole przed nazwą pliku obrazka nie kończy się znakiem „)”.</translation>
    </message>
    <message>
        <source>Group line without a comma: it has no image file name, so it gives no record.</source>
        <translation>Wiersz grupy bez przecinka: nie ma w nim nazwy pliku obrazka, więc nie powstaje z niego żaden rekord.</translation>
    </message>
    <message>
        <source>Field %1 has an odd number of double quotes: a comma inside a quoted text cuts it, so its records are wrong.</source>
        <extracomment>%1 is the field&apos;s number, counted from 1.</extracomment>
        <translation>Pole %1 zawiera nieparzystą liczbę cudzysłowów: przecinek wewnątrz tekstu ujętego w cudzysłów dzieli go, więc rekordy tego wiersza są błędne.</translation>
    </message>
    <message>
        <source>The line&apos;s &quot;(&quot; comes after other characters, so the line converts as a plain line, not as a group.</source>
        <translation>Znak „(” występuje w wierszu po innych znakach, więc wiersz jest konwertowany jako zwykły wiersz, a nie jako grupa.</translation>
    </message>
    <message numerus="yes">
        <source>Plain line with %n fields: the fields between the emoticon text and the image file name are dropped.</source>
        <translation>
            <numerusform>Zwykły wiersz z %n polem: pola między tekstem emotikony a nazwą pliku obrazka są pomijane.</numerusform>
            <numerusform>Zwykły wiersz z %n polami: pola między tekstem emotikony a nazwą pliku obrazka są pomijane.</numerusform>
            <numerusform>Zwykły wiersz z %n polami: pola między tekstem emotikony a nazwą pliku obrazka są pomijane.</numerusform>
        </translation>
    </message>
    <message>
        <source>Plain line without a comma: the whole line is both the emoticon text and the image file name.</source>
        <translation>Zwykły wiersz bez przecinka: cały wiersz jest zarazem tekstem emotikony i nazwą pliku obrazka.</translation>
    </message>
    <message>
        <source>An emoticon text is empty once its double quotes are removed.</source>
        <translation>Tekst emotikony jest pusty po usunięciu cudzysłowów.</translation>
    </message>
    <message numerus="yes">
        <source>%n emoticon texts are empty once their double quotes are removed.</source>
        <translation>
            <numerusform>%n tekst emotikony jest pusty po usunięciu cudzysłowów.</numerusform>
            <numerusform>%n teksty emotikon są puste po usunięciu cudzysłowów.</numerusform>
            <numerusform>%n tekstów emotikon jest pustych po usunięciu cudzysłowów.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Emoticon text %1 is defined %n times; this is its first definition.</source>
        <translation>
            <numerusform>Tekst emotikony %1 jest zdefiniowany %n raz; to jego pierwsza definicja.</numerusform>
            <numerusform>Tekst emotikony %1 jest zdefiniowany %n razy; to jego pierwsza definicja.</numerusform>
            <numerusform>Tekst emotikony %1 jest zdefiniowany %n razy; to jego pierwsza definicja.</numerusform>
        </translation>
    </message>
    <message>
        <source>Emoticon text %1 is defined again; it is first defined on line %2.</source>
        <translation>Tekst emotikony %1 jest zdefiniowany ponownie; po raz pierwszy zdefiniowano go w wierszu %2.</translation>
    </message>
    <message>
        <source>The image file name is empty.</source>
        <translation>Nazwa pliku obrazka jest pusta.</translation>
    </message>
    <message>
        <source>Image file %1 is not in the list&apos;s folder.</source>
        <translation>Pliku obrazka %1 nie ma w folderze listy.</translation>
    </message>
    <message>
        <source>Image file %1 is not in the list&apos;s folder; %2 differs from it in letter case only.</source>
        <translation>Pliku obrazka %1 nie ma w folderze listy; plik %2 różni się od tej nazwy tylko wielkością liter.</translation>
    </message>
    <message>
        <source>Image file %1 cannot be read: %2.</source>
        <translation>Nie można odczytać pliku obrazka %1: %2.</translation>
    </message>
    <message>
        <source>Image file %1 is empty: it holds no picture.</source>
        <translation>Plik obrazka %1 jest pusty: nie zawiera obrazka.</translation>
    </message>
    <message>
        <source>Image file %1 is not a picture: it is in none of the formats GIF, PNG, JPEG, BMP.</source>
        <translation>Plik obrazka %1 nie jest obrazkiem: nie jest zapisany w żadnym z formatów GIF, PNG, JPEG ani BMP.</translation>
    </message>
    <message>
        <source>Image file %1 is a %2 picture; programs that show emoticons read GIF, PNG, JPEG and BMP.</source>
        <translation>Plik obrazka %1 jest obrazkiem %2; programy wyświetlające emotikony odczytują formaty GIF, PNG, JPEG i BMP.</translation>
    </message>
    <message>
        <source>Image file %1 is a %2 picture, but its extension names another format; programs that choose the decoder by the name may not show it.</source>
        <translation>Plik obrazka %1 jest obrazkiem %2, ale jego rozszerzenie wskazuje inny format; programy, które dobierają dekoder na podstawie nazwy pliku, mogą go nie wyświetlić.</translation>
    </message>
    <message>
        <source>The list is UTF-8 text (this is its first line beyond ASCII), so its letters show and convert wrong. Open it again and answer Yes when asked to read it as UTF-8.</source>
        <translation>Lista jest tekstem UTF-8 (to jej pierwszy wiersz ze znakami spoza ASCII), więc jej litery są wyświetlane i konwertowane błędnie. Otwórz ją ponownie i odpowiedz „Tak” na pytanie, czy odczytać ją jako UTF-8.</translation>
    </message>
    <message>
        <source>A UTF-8 byte-order mark stands before the first emoticon text and becomes part of it.</source>
        <translation>Znacznik kolejności bajtów UTF-8 (BOM) występuje przed pierwszym tekstem emotikony i staje się jego częścią.</translation>
    </message>
    <message>
        <source>Image file %1 begins like a %2 picture, but it cannot be decoded: the file is damaged or cut short.</source>
        <translation>Plik obrazka %1 zaczyna się jak obrazek %2, ale nie da się go zdekodować: plik jest uszkodzony lub niekompletny.</translation>
    </message>
    <message>
        <source>Image file %1 is a %2 picture too large for an emoticon (more than %3 MiB, or more pixels than %4 × %4), so it is not checked further.</source>
        <translation>Plik obrazka %1 jest obrazkiem %2 zbyt dużym jak na emotikonę (ponad %3 MiB lub więcej pikseli niż %4 × %4), więc nie jest dalej sprawdzany.</translation>
    </message>
    <message>
        <source>Image file %1 is a %2 picture that is not checked: the pictures before it hold all the pixels one pack may have decoded (%3 million).</source>
        <translation>Plik obrazka %1 jest obrazkiem %2, którego nie sprawdzono: obrazki przed nim zawierają już wszystkie piksele, jakie można zdekodować w jednej paczce (%3 mln).</translation>
    </message>
    <message>
        <source>Emoticon text %1 holds the control character %2, which goes into the emoticon list as it is.</source>
        <extracomment>%2: the control character, escaped as a backslash, x and two hex digits.</extracomment>
        <translation>Tekst emotikony %1 zawiera znak sterujący %2, który trafia do listy emotikon bez zmian.</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>to folder</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>to nie jest zwykły plik</translation>
    </message>
    <message>
        <source>it is larger than 16 MiB</source>
        <translation>jest większy niż 16 MiB</translation>
    </message>
</context>
<context>
    <name>LineMarks</name>
    <message numerus="yes">
        <source>and %n more</source>
        <extracomment>Ends a tooltip that lists the first few findings of a line.</extracomment>
        <translation>
            <numerusform>i jeszcze %n uwaga</numerusform>
            <numerusform>i jeszcze %n uwagi</numerusform>
            <numerusform>i jeszcze %n uwag</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ListFile</name>
    <message>
        <source>It is not a regular file</source>
        <extracomment>A FIFO, a device or a socket, which the window does not read.</extracomment>
        <translation>To nie jest zwykły plik</translation>
    </message>
    <message>
        <source>It is not a text file: it holds a NUL byte</source>
        <translation>To nie jest plik tekstowy: zawiera bajt NUL</translation>
    </message>
    <message>
        <source>It is a picture, not a list: to open a folder of pictures, choose &quot;Open folder…&quot; (Ctrl+Shift+O) in the left box&apos;s context menu, or drop the folder on the window</source>
        <extracomment>Stands where the system&apos;s own message for the error would be, after &quot;Cannot open file ...&quot;. The menu entry and the box are named as the window shows them.</extracomment>
        <translation>To obrazek, nie lista: aby otworzyć folder obrazków, wybierz „Otwórz folder…” (Ctrl+Shift+O) z menu podręcznego lewego pola albo upuść folder na okno</translation>
    </message>
</context>
<context>
    <name>PackExport</name>
    <message>
        <source>Pidgin theme…</source>
        <translation>Motyw Pidgina…</translation>
    </message>
    <message>
        <source>Adium emoticon set…</source>
        <translation>Zestaw emotikon Adium…</translation>
    </message>
    <message>
        <source>XMPP icon set…</source>
        <translation>Zestaw ikon XMPP…</translation>
    </message>
    <message>
        <source>KDE emoticon theme…</source>
        <translation>Motyw emotikon KDE…</translation>
    </message>
    <message>
        <source>Miranda smiley set…</source>
        <translation>Zestaw emotikon Mirandy…</translation>
    </message>
    <message>
        <source>phpBB smiley pack…</source>
        <translation>Paczka emotikon phpBB…</translation>
    </message>
    <message>
        <source>Definition list…</source>
        <translation>Lista definicji…</translation>
    </message>
    <message>
        <source>Sheet to look at (HTML)…</source>
        <translation>Arkusz do obejrzenia (HTML)…</translation>
    </message>
    <message>
        <source>&quot;%1&quot;</source>
        <translation>„%1”</translation>
    </message>
    <message>
        <source>%1: an empty text is left out.</source>
        <translation>%1: pusty tekst pominięto.</translation>
    </message>
    <message>
        <source>%1: text %2 is left out: it holds a line end or a control character.</source>
        <translation>%1: tekst %2 pominięto: zawiera koniec wiersza lub znak sterujący.</translation>
    </message>
    <message>
        <source>%1: text %2 is left out: Windows-1250 cannot store it.</source>
        <translation>%1: tekst %2 pominięto: strona kodowa Windows-1250 go nie pomieści.</translation>
    </message>
    <message>
        <source>%1: text %2 is left out: the format holds %3 at most.</source>
        <translation>%1: tekst %2 pominięto: format mieści najwyżej %3.</translation>
    </message>
    <message>
        <source>%1: text %2 is left out: the picture&apos;s line is full.</source>
        <translation>%1: tekst %2 pominięto: wiersz obrazka jest pełny.</translation>
    </message>
    <message>
        <source>%1: text %2 is left out: the format cannot hold a quote before a comma.</source>
        <translation>%1: tekst %2 pominięto: format nie pomieści apostrofu przed przecinkiem.</translation>
    </message>
    <message>
        <source>%1 is left out: its picture is missing.</source>
        <translation>%1 pominięta: brak jej obrazka.</translation>
    </message>
    <message>
        <source>%1 is left out: its picture is too large.</source>
        <translation>%1 pominięta: jej obrazek jest za duży.</translation>
    </message>
    <message>
        <source>%1 is left out: its picture cannot be read.</source>
        <translation>%1 pominięta: nie można odczytać jej obrazka.</translation>
    </message>
    <message>
        <source>%1 is left out: none of its texts can be written.</source>
        <translation>%1 pominięta: żadnego z jej tekstów nie można zapisać.</translation>
    </message>
    <message>
        <source>Cannot export into &quot;%1&quot;: it exists and is not an empty folder.</source>
        <translation>Nie można wyeksportować do „%1”: istnieje i nie jest pustym folderem.</translation>
    </message>
    <message>
        <source>Cannot make the archive &quot;%1&quot;: %2</source>
        <translation>Nie można utworzyć archiwum „%1”: %2</translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot;: %2</source>
        <translation>Nie można zapisać pliku „%1”: %2</translation>
    </message>
    <message>
        <source>Cannot create &quot;%1&quot;: %2</source>
        <translation>Nie można utworzyć „%1”: %2</translation>
    </message>
    <message>
        <source>New folder or archive (*)</source>
        <translation>Nowy folder lub archiwum (*)</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Eksportuj</translation>
    </message>
    <message>
        <source>Written to &quot;%1&quot;: %2, %3, %4.</source>
        <translation>Zapisano do „%1”: %2, %3 i %4.</translation>
    </message>
    <message>
        <source>%1: text %2 is left out: a definition list cannot hold a comma or a double quote.</source>
        <translation>%1: tekst %2 pominięto: lista definicji nie pomieści przecinka ani cudzysłowu.</translation>
    </message>
    <message>
        <source>%1 is left out: the format needs the picture&apos;s size, which cannot be read.</source>
        <translation>%1 pominięta: format wymaga rozmiaru obrazka, którego nie można odczytać.</translation>
    </message>
    <message>
        <source>The pack&apos;s %1 holds a character the format cannot hold there; it is replaced.</source>
        <translation>Pole „%1” paczki zawiera znak, którego format tam nie pomieści; zastąpiono go.</translation>
    </message>
    <message>
        <source>The records&apos; network values differ: every record is written with the first one&apos;s, %1.</source>
        <translation>Rekordy mają różne wartości sieci: każdy zapisano z wartością pierwszego, %1.</translation>
    </message>
    <message>
        <source>Messenger&apos;s list with its pictures…</source>
        <translation>Lista komunikatora z obrazkami…</translation>
    </message>
    <message>
        <source>The emoticon of picture %1</source>
        <translation>Emotikona obrazka %1</translation>
    </message>
    <message>
        <source>%1 is left out: the pictures written would pass %2 MiB.</source>
        <translation>%1 pominięta: zapisane obrazki przekroczyłyby %2 MiB.</translation>
    </message>
    <message>
        <source>Picture %1 is written as %2.</source>
        <translation>Obrazek %1 zostaje zapisany jako %2.</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <extracomment>A picture of the records, and the list or pack it came from (a file or folder name).</extracomment>
        <translation>%1 z %2</translation>
    </message>
    <message>
        <source>Cannot export to &quot;%1&quot;: it is the list or pack open in the window, which the export reads from. Choose another name.</source>
        <extracomment>The file chosen for an export is the list or pack that the window shows.</extracomment>
        <translation>Nie można wyeksportować do „%1”: to lista lub paczka otwarta w oknie, z której eksport czyta. Wybierz inną nazwę.</translation>
    </message>
    <message>
        <source>Cannot export to &quot;%1&quot;: it is a picture of the records, which the export reads from. Choose another name.</source>
        <translation>Nie można wyeksportować do „%1”: to obrazek rekordów, z którego eksport czyta. Wybierz inną nazwę.</translation>
    </message>
    <message>
        <source>Emoticons</source>
        <extracomment>The name of a pack made of typed records, and of its sheet.</extracomment>
        <translation>Emotikony</translation>
    </message>
    <message>
        <source>record %1</source>
        <extracomment>Where an emoticon of the sheet comes from: its record in the window&apos;s output list.</extracomment>
        <translation>rekord %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; exists already. Replace it?</source>
        <translation>„%1” już istnieje. Zastąpić go?</translation>
    </message>
    <message numerus="yes">
        <source>%n notes: see the details.</source>
        <extracomment>After what an export wrote: how many notes its details hold.</extracomment>
        <translation>
            <numerusform>%n uwaga: zobacz szczegóły.</numerusform>
            <numerusform>%n uwagi: zobacz szczegóły.</numerusform>
            <numerusform>%n uwag: zobacz szczegóły.</numerusform>
        </translation>
    </message>
    <message>
        <source>Mastodon custom emoji…</source>
        <translation>Własne emoji Mastodona…</translation>
    </message>
    <message>
        <source>Misskey custom emoji…</source>
        <translation>Własne emoji Misskeya…</translation>
    </message>
    <message>
        <source>Pleroma emoji pack…</source>
        <translation>Paczka emoji Pleromy…</translation>
    </message>
    <message>
        <source>categories</source>
        <translation>kategorie</translation>
    </message>
    <message>
        <source>keywords</source>
        <translation>słowa kluczowe</translation>
    </message>
    <message>
        <source>pictures&apos; licences</source>
        <translation>licencje obrazków</translation>
    </message>
    <message>
        <source>homepage</source>
        <translation>strona domowa paczki</translation>
    </message>
    <message>
        <source>licence</source>
        <translation>licencja paczki</translation>
    </message>
    <message>
        <source>The format cannot hold the pack&apos;s %1; it is left out.</source>
        <translation>Format nie ma miejsca na: %1; pominięto.</translation>
    </message>
    <message>
        <source>%1: text %2 is left out: it is no :shortcode:.</source>
        <translation>%1: tekst %2 pominięto: to nie jest :skrót:.</translation>
    </message>
    <message>
        <source>%1: no text is a :shortcode:; it is written as %2.</source>
        <translation>%1: żaden tekst nie jest :skrótem:; zapisano jako %2.</translation>
    </message>
    <message>
        <source>%1: text %2 is left out: an emoji has one shortcode, here %3.</source>
        <translation>%1: tekst %2 pominięto: emoji ma jeden skrót, tu %3.</translation>
    </message>
    <message>
        <source>%1: text %2 is left out: the server takes ASCII letters, digits and &quot;_&quot; only.</source>
        <translation>%1: tekst %2 pominięto: serwer przyjmuje tylko litery ASCII, cyfry i „_”.</translation>
    </message>
    <message>
        <source>%1: text %2 is left out: the server takes a shortcode of %3 characters at most.</source>
        <translation>%1: tekst %2 pominięto: serwer przyjmuje skróty najwyżej %3-znakowe.</translation>
    </message>
    <message>
        <source>%1: text %2 is left out: another emoji has it, as %3.</source>
        <translation>%1: tekst %2 pominięto: ma go już inne emoji, jako %3.</translation>
    </message>
    <message>
        <source>%1 is left out: the server takes no picture of its type.</source>
        <translation>%1 pominięta: serwer nie przyjmuje obrazków tego rodzaju.</translation>
    </message>
    <message>
        <source>%1 is left out: the server takes %2 KiB at most.</source>
        <translation>%1 pominięta: serwer przyjmuje najwyżej %2 KiB.</translation>
    </message>
    <message>
        <source>%1 is left out: the server takes %2 pixels at most.</source>
        <translation>%1 pominięta: serwer przyjmuje najwyżej %2 pikseli.</translation>
    </message>
    <message>
        <source>%1: the server advises pictures of %2 KiB at most.</source>
        <translation>%1: serwer zaleca obrazki najwyżej %2 KiB.</translation>
    </message>
    <message>
        <source>%1: other fediverse servers may not show a picture of its type (%2).</source>
        <translation>%1: inne serwery fediwersum mogą nie pokazać obrazka tego rodzaju (%2).</translation>
    </message>
    <message>
        <source>%1 is left out: its picture would be written as %2, a name the server skips.</source>
        <translation>%1 pominięta: jej obrazek miałby nazwę %2, a takiej serwer nie przyjmuje.</translation>
    </message>
    <message>
        <source>name</source>
        <extracomment>Fields of what a pack says about itself, inside &quot;The pack&apos;s %1 holds a character...&quot;.</extracomment>
        <translation>nazwa</translation>
    </message>
    <message>
        <source>author</source>
        <translation>autor</translation>
    </message>
    <message>
        <source>description</source>
        <translation>opis</translation>
    </message>
    <message>
        <source>version</source>
        <translation>wersja</translation>
    </message>
</context>
<context>
    <name>PackFindingText</name>
    <message>
        <source>&quot;%1&quot;</source>
        <extracomment>An emoticon text or a file name quoted inside a message.</extracomment>
        <translation>„%1”</translation>
    </message>
    <message>
        <source>it is a link</source>
        <translation>jest dowiązaniem</translation>
    </message>
    <message>
        <source>it is no regular file (a device, a FIFO or the like)</source>
        <translation>nie jest zwykłym plikiem (to urządzenie, kolejka FIFO lub coś podobnego)</translation>
    </message>
    <message>
        <source>its path is absolute or leads out of the pack</source>
        <translation>jego ścieżka jest bezwzględna lub wychodzi poza paczkę</translation>
    </message>
    <message>
        <source>it is nested too deep in folders</source>
        <translation>leży zbyt głęboko w zagnieżdżonych folderach</translation>
    </message>
    <message>
        <source>the archive holds this path twice; the last copy is read, as unpacking it leaves it</source>
        <translation>archiwum zawiera tę ścieżkę dwa razy; odczytano ostatnią kopię, tę, którą zostawia rozpakowanie</translation>
    </message>
    <message>
        <source>a section name without its closing &quot;]&quot;</source>
        <translation>nazwa sekcji bez zamykającego „]”</translation>
    </message>
    <message>
        <source>a header line without &quot;=&quot;</source>
        <translation>wiersz nagłówka bez „=”</translation>
    </message>
    <message>
        <source>a line without &quot;=&quot;</source>
        <translation>wiersz bez „=”</translation>
    </message>
    <message>
        <source>it does not hold the fields its format needs</source>
        <translation>nie ma pól, których wymaga jego format</translation>
    </message>
    <message>
        <source>its texts are a regular expression, which the messenger&apos;s list cannot hold</source>
        <translation>jego teksty są wyrażeniem regularnym, którego lista komunikatora nie pomieści</translation>
    </message>
    <message>
        <source>it names no picture</source>
        <translation>nie wskazuje żadnego obrazka</translation>
    </message>
    <message>
        <source>its entry is no dictionary</source>
        <translation>jego wpis nie jest słownikiem</translation>
    </message>
    <message>
        <source>the list ends before this record&apos;s three lines</source>
        <translation>lista kończy się, zanim ten rekord ma wszystkie trzy wiersze</translation>
    </message>
    <message>
        <source>a group line without a comma (no image name)</source>
        <translation>wiersz grupy bez przecinka (brak nazwy obrazka)</translation>
    </message>
    <message>
        <source>%1, line %2</source>
        <extracomment>Where a finding is: a file of the pack and its line.</extracomment>
        <translation>%1, wiersz %2</translation>
    </message>
    <message>
        <source>%1 is left out: %2.</source>
        <translation>Pominięto %1: %2.</translation>
    </message>
    <message>
        <source>This line gives no emoticon: %1.</source>
        <translation>Z tego wiersza nie powstaje żadna emotikona: %1.</translation>
    </message>
    <message>
        <source>The network value %1 differs from the first record&apos;s %2; every record is written with the network value of this window.</source>
        <translation>Wartość sieci %1 różni się od wartości %2 z pierwszego rekordu; każdy rekord jest zapisywany z wartością sieci podaną w tym oknie.</translation>
    </message>
    <message>
        <source>An empty emoticon text of picture %1 is dropped.</source>
        <translation>Pusty tekst emotikony obrazka %1 pominięto.</translation>
    </message>
    <message>
        <source>The emoticon text %1 of picture %2 is dropped: Windows-1250 cannot hold it.</source>
        <translation>Tekst emotikony %1 obrazka %2 pominięto: strona kodowa Windows-1250 go nie pomieści.</translation>
    </message>
    <message>
        <source>The emoticon text %1 is defined again, for picture %2; it stays with picture %3, as first defined at %4.</source>
        <translation>Tekst emotikony %1 zdefiniowano ponownie, dla obrazka %2; zostaje przy obrazku %3, jak w pierwszej definicji: %4.</translation>
    </message>
    <message>
        <source>Picture %1 is left with no emoticon text; it is left out.</source>
        <translation>Obrazkowi %1 nie pozostał żaden tekst emotikony, więc go pominięto.</translation>
    </message>
    <message>
        <source>Picture %1 is not in the pack.</source>
        <translation>Obrazka %1 nie ma w paczce.</translation>
    </message>
    <message>
        <source>The picture name %1 leads out of the pack; its emoticon is left out.</source>
        <translation>Nazwa obrazka %1 wychodzi poza paczkę; jego emotikonę pominięto.</translation>
    </message>
    <message>
        <source>Cannot open %1. %2</source>
        <translation>Nie można otworzyć %1. %2</translation>
    </message>
    <message>
        <source>No emoticon pack in %1: no definition file or picture of a known format.</source>
        <translation>W %1 nie ma paczki emotikon: żadnego pliku definicji ani obrazka w znanym formacie.</translation>
    </message>
    <message>
        <source>Cannot read %1: it is larger than a pack may be (128 MiB unpacked, 16 MiB a file).</source>
        <translation>Nie można odczytać %1: przekracza dopuszczalny rozmiar paczki (128 MiB po rozpakowaniu, 16 MiB na plik).</translation>
    </message>
    <message>
        <source>Cannot read %1: it holds more than 100,000 files.</source>
        <translation>Nie można odczytać %1: zawiera ponad 100 000 plików.</translation>
    </message>
    <message>
        <source>Cannot read the archive %1: %2</source>
        <translation>Nie można odczytać archiwum %1: %2</translation>
    </message>
    <message>
        <source>Cannot read %1, line %2: %3</source>
        <translation>Nie można odczytać %1, wiersz %2: %3</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>Nie można odczytać %1: %2</translation>
    </message>
    <message>
        <source>Cannot read %1: line %2 is longer than 16,384 bytes.</source>
        <translation>Nie można odczytać %1: wiersz %2 jest dłuższy niż 16 384 bajty.</translation>
    </message>
    <message>
        <source>Cannot read %1: it declares XML entities, which a pack has no need of.</source>
        <translation>Nie można odczytać %1: deklaruje encje XML, których paczka nie potrzebuje.</translation>
    </message>
    <message>
        <source>Cannot read %1, line %2: it declares the encoding %3, which packs are not read in (UTF-8, UTF-16, ISO-8859-1, ISO-8859-2 and Windows-1250 are).</source>
        <extracomment>%3 is the name of an encoding, as the file declares it.</extracomment>
        <translation>Nie można odczytać %1, wiersz %2: deklaruje kodowanie %3, w którym paczki nie są czytane (czytane są UTF-8, UTF-16, ISO-8859-1, ISO-8859-2 i Windows-1250).</translation>
    </message>
    <message>
        <source>The pack: %1, %2, %3; left out: %4, %5; %6.</source>
        <extracomment>Sums up a pack: how many came in (%1-%3), how many were left out (%4, %5), how many pictures are missing (%6).</extracomment>
        <translation>Paczka: %1, %2, %3; pominięto %4 i %5; %6.</translation>
    </message>
    <message numerus="yes">
        <source>%n emoticon(s)</source>
        <translation>
            <numerusform>%n emotikona</numerusform>
            <numerusform>%n emotikony</numerusform>
            <numerusform>%n emotikon</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n text(s)</source>
        <translation>
            <numerusform>%n tekst</numerusform>
            <numerusform>%n teksty</numerusform>
            <numerusform>%n tekstów</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n picture(s)</source>
        <translation>
            <numerusform>%n obrazek</numerusform>
            <numerusform>%n obrazki</numerusform>
            <numerusform>%n obrazków</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n picture(s) missing</source>
        <translation>
            <numerusform>brak %n obrazka</numerusform>
            <numerusform>brak %n obrazków</numerusform>
            <numerusform>brak %n obrazków</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 in %2</source>
        <extracomment>A file inside a pack: the file, then the pack (a folder or an archive).</extracomment>
        <translation>%1 w %2</translation>
    </message>
    <message>
        <source>The emoticon text %1 of picture %2 holds the control character %3; it is dropped.</source>
        <extracomment>%3: the control character, escaped as a backslash, x and two hex digits.</extracomment>
        <translation>Tekst emotikony %1 obrazka %2 zawiera znak sterujący %3, więc go pominięto.</translation>
    </message>
    <message>
        <source>%1 ends in a backslash that escapes nothing, the line&apos;s last character; it is kept as a backslash, as Pidgin keeps it.</source>
        <translation>%1 kończy się ukośnikiem odwrotnym na samym końcu wiersza, więc nie chroni on żadnego znaku; zostaje zachowany jako ukośnik odwrotny, tak jak w Pidginie.</translation>
    </message>
    <message>
        <source>The emoticon text %1 of picture %2 has a broken encoding in the pack; it is dropped.</source>
        <translation>Tekst emotikony %1 obrazka %2 ma w paczce uszkodzone kodowanie, więc go pominięto.</translation>
    </message>
    <message>
        <source>The picture name %1 has a broken encoding in the pack; its emoticon is left out.</source>
        <translation>Nazwa obrazka %1 ma w paczce uszkodzone kodowanie; jego emotikonę pominięto.</translation>
    </message>
    <message>
        <source>The picture name %1 holds the control character %2; its emoticon is left out.</source>
        <extracomment>%2: the control character, escaped as a backslash, x and two hex digits.</extracomment>
        <translation>Nazwa obrazka %1 zawiera znak sterujący %2; jego emotikonę pominięto.</translation>
    </message>
    <message>
        <source>Only this definition file is read, as %1; not read: %2.</source>
        <extracomment>%1 is a format&apos;s name as the command line gives it (pidgin, adium, ...); %2 a list of files.</extracomment>
        <translation>Odczytano tylko ten plik definicji, w formacie %1; pominięto %2.</translation>
    </message>
    <message numerus="yes">
        <source>%1 and %n more</source>
        <extracomment>After the first few files of a list: how many more there are.</extracomment>
        <translation>
            <numerusform>%1 i %n inny plik</numerusform>
            <numerusform>%1 i %n inne pliki</numerusform>
            <numerusform>%1 i %n innych plików</numerusform>
        </translation>
    </message>
    <message>
        <source>its path is longer than 4,096 bytes or a name in it longer than 255 (shown cut)</source>
        <translation>jego ścieżka jest dłuższa niż 4096 bajtów lub nazwa w niej dłuższa niż 255 bajtów (pokazano ją skróconą)</translation>
    </message>
    <message numerus="yes">
        <source>And %n more entries are left out, not named one by one.</source>
        <translation>
            <numerusform>Pominięto jeszcze %n pozycję, niewymienioną z osobna.</numerusform>
            <numerusform>Pominięto jeszcze %n pozycje, niewymienione z osobna.</numerusform>
            <numerusform>Pominięto jeszcze %n pozycji, niewymienionych z osobna.</numerusform>
        </translation>
    </message>
    <message>
        <source>Cannot read the archive %1: it is packed with %2, and packs are read only from zip archives (stored or deflated) and tar archives (plain or gzipped).</source>
        <translation>Nie można odczytać archiwum %1: spakowano je za pomocą %2, a paczki są odczytywane tylko z archiwów zip (bez kompresji lub z kompresją deflate) i tar (zwykłych lub skompresowanych gzip).</translation>
    </message>
    <message>
        <source>it is a macOS shadow file, which Mastodon skips too</source>
        <translation>to plik-cień systemu macOS, który Mastodon też pomija</translation>
    </message>
    <message>
        <source>Mastodon imports only .png and .gif files</source>
        <translation>Mastodon importuje tylko pliki .png i .gif</translation>
    </message>
    <message>
        <source>the server could not download its picture when exporting, so the pack lacks it</source>
        <translation>serwer nie pobrał jego obrazka przy eksporcie, więc paczka go nie ma</translation>
    </message>
    <message>
        <source>it has no name</source>
        <translation>nie ma nazwy</translation>
    </message>
    <message>
        <source>key %1</source>
        <extracomment>Where a finding is, in a dictionary of pictures (Adium): %1 is the quoted key, a picture&apos;s name.</extracomment>
        <translation>klucz %1</translation>
    </message>
    <message>
        <source>icon %1</source>
        <extracomment>Where a finding is, in a file of &lt;icon&gt; elements (XMPP): the element&apos;s number.</extracomment>
        <translation>ikona %1</translation>
    </message>
    <message>
        <source>emoticon %1</source>
        <extracomment>Where a finding is, in a file of &lt;emoticon&gt; elements (KDE): the element&apos;s number.</extracomment>
        <translation>emotikona %1</translation>
    </message>
    <message>
        <source>emoji %1</source>
        <extracomment>Where a finding is, in a list of emoji (Misskey&apos;s meta.json): the entry&apos;s number.</extracomment>
        <translation>emoji %1</translation>
    </message>
    <message>
        <source>file %1</source>
        <extracomment>Where a finding is, in a dictionary of files (Pleroma&apos;s pack.json): %1 is the quoted shortcode.</extracomment>
        <translation>plik %1</translation>
    </message>
    <message>
        <source>It is not a regular file</source>
        <extracomment>A FIFO, a device or a socket, which the window does not read.</extracomment>
        <translation>To nie jest zwykły plik</translation>
    </message>
    <message numerus="yes">
        <source>%n emoticon(s)</source>
        <comment>object</comment>
        <extracomment>A count of emoticons as the object of a verb: after &quot;left out&quot; or &quot;written&quot;.</extracomment>
        <translation>
            <numerusform>%n emotikonę</numerusform>
            <numerusform>%n emotikony</numerusform>
            <numerusform>%n emotikon</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PackJob</name>
    <message>
        <source>The window cannot show the pack&apos;s pictures: %1</source>
        <translation>Okno nie może wyświetlić obrazków paczki: %1</translation>
    </message>
    <message>
        <source>The window cannot show this picture: %1</source>
        <translation>Okno nie może wyświetlić tego obrazka: %1</translation>
    </message>
</context>
<context>
    <name>PackSession</name>
    <message>
        <source>Cannot make a folder for the pack&apos;s pictures: %1</source>
        <translation>Nie można utworzyć folderu na obrazki paczki: %1</translation>
    </message>
</context>
<context>
    <name>PictureTooltip</name>
    <message>
        <source>%1: %2 × %3 pixels</source>
        <extracomment>Below an emoticon&apos;s picture in a tooltip: its file name, width and height.</extracomment>
        <translation>%1: %2 × %3 pikseli</translation>
    </message>
</context>
<context>
    <name>SystemReason</name>
    <message>
        <source>No such file or directory</source>
        <translation>Nie ma takiego pliku ani folderu</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Brak uprawnień</translation>
    </message>
    <message>
        <source>Operation not permitted</source>
        <translation>Operacja niedozwolona</translation>
    </message>
    <message>
        <source>No space left on device</source>
        <translation>Brak miejsca na dysku</translation>
    </message>
    <message>
        <source>Disk quota exceeded</source>
        <translation>Przekroczono przydział miejsca na dysku</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation>System plików jest tylko do odczytu</translation>
    </message>
    <message>
        <source>File exists</source>
        <translation>Plik już istnieje</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>To jest folder</translation>
    </message>
    <message>
        <source>Not a directory</source>
        <translation>To nie jest folder</translation>
    </message>
    <message>
        <source>Too many levels of symbolic links</source>
        <translation>Za dużo poziomów dowiązań symbolicznych</translation>
    </message>
    <message>
        <source>File name too long</source>
        <translation>Za długa nazwa pliku</translation>
    </message>
    <message>
        <source>File too large</source>
        <translation>Plik jest za duży</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation>Błąd wejścia/wyjścia</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Za dużo otwartych plików</translation>
    </message>
    <message>
        <source>Too many open files in system</source>
        <translation>Za dużo otwartych plików w systemie</translation>
    </message>
    <message>
        <source>Cannot allocate memory</source>
        <translation>Za mało pamięci</translation>
    </message>
    <message>
        <source>Text file busy</source>
        <translation>Plik programu jest w użyciu</translation>
    </message>
    <message>
        <source>Device or resource busy</source>
        <translation>Urządzenie lub zasób jest zajęty</translation>
    </message>
    <message>
        <source>Invalid cross-device link</source>
        <translation>Nie można przenieść pliku na inny system plików</translation>
    </message>
    <message>
        <source>Directory not empty</source>
        <translation>Folder nie jest pusty</translation>
    </message>
    <message numerus="yes">
        <source>%1</source>
        <extracomment>An error without a wording of its own: %1 is the system&apos;s wording, in English, and %n its number. A translation says only the number, so that a message keeps to one language.</extracomment>
        <translation>
            <numerusform>błąd systemu nr %n</numerusform>
            <numerusform>błąd systemu nr %n</numerusform>
            <numerusform>błąd systemu nr %n</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>network value</source>
        <extracomment>Fills %2 in &quot;Line %1 of the %2 holds ...&quot; (context TextCodec), in the form that follows &quot;of&quot;.</extracomment>
        <translation>wartości sieci</translation>
    </message>
    <message>
        <source>input list</source>
        <extracomment>Fills %2 in &quot;Line %1 of the %2 holds ...&quot; (context TextCodec), in the form that follows &quot;of&quot;.</extracomment>
        <translation>listy wejściowej</translation>
    </message>
    <message>
        <source>output list</source>
        <extracomment>Fills %2 in &quot;Line %1 of the %2 holds ...&quot; (context TextCodec), in the form that follows &quot;of&quot;.</extracomment>
        <translation>listy wyjściowej</translation>
    </message>
    <message>
        <source>Open folder…</source>
        <extracomment>Memo1&apos;s context menu: opens a folder of pictures or a pack&apos;s folder.</extracomment>
        <translation>Otwórz folder…</translation>
    </message>
</context>
<context>
    <name>TextCodec</name>
    <message>
        <source>Line %1 of the %2 holds &quot;%3&quot; (U+%4), a character that the Windows-1250 code page cannot store</source>
        <extracomment>%2 is &quot;input list&quot;, &quot;output list&quot; or &quot;network value&quot;, as translated in the context TForm1.</extracomment>
        <translation>Wiersz %1 %2 zawiera „%3” (U+%4), znak, którego nie da się zapisać w stronie kodowej Windows-1250</translation>
    </message>
</context>
<context>
    <name>Utf8Question</name>
    <message>
        <source>The file &quot;%1&quot; is UTF-8 text. Read it as UTF-8?

&quot;Yes&quot; — its letters show as they are meant and convert into the Windows-1250 code page of the lists; a character that the code page cannot store stops the conversion.
&quot;No&quot; — its bytes are read in the Windows-1250 code page, as any list.</source>
        <extracomment>Names the buttons as the message box shows them.</extracomment>
        <translation>Plik „%1” jest tekstem UTF-8. Czy odczytać go jako UTF-8?

„Tak” — litery pliku będą wyświetlane tak, jak je zapisano, i konwertowane na stronę kodową list, Windows-1250; znak, którego ta strona kodowa nie obsługuje, przerwie konwersję.
„Nie” — bajty pliku zostaną odczytane w stronie kodowej Windows-1250, jak w przypadku każdej listy.</translation>
    </message>
</context>
<context>
    <name>save_failure</name>
    <message>
        <source>The file now holds only the first %1 of the text&apos;s %2 bytes.</source>
        <translation>Plik zawiera teraz tylko pierwsze %1 z %2 bajtów tekstu.</translation>
    </message>
    <message>
        <source>The file now holds the first %1 of the text&apos;s %2 bytes, then its old contents.</source>
        <translation>Plik zawiera teraz pierwsze %1 z %2 bajtów tekstu, a po nich swoją poprzednią zawartość.</translation>
    </message>
    <message>
        <source>The file holds the whole text, but the system did not confirm that it is stored.</source>
        <translation>Plik zawiera cały tekst, ale system nie potwierdził, że został on zapisany.</translation>
    </message>
    <message>
        <source>Another program kept it locked</source>
        <translation>Plik był zablokowany przez inny program</translation>
    </message>
    <message>
        <source>The text was to wait in %1 before going into the file, which is unchanged.</source>
        <translation>Tekst miał zostać tymczasowo zapisany w %1, zanim trafiłby do pliku; plik pozostał niezmieniony.</translation>
    </message>
</context>
</TS>
