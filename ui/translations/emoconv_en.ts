<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>FindingText</name>
    <message numerus="yes">
        <source>Plain line with %n fields: the fields between the emoticon text and the image file name are dropped.</source>
        <translation>
            <numerusform>Plain line with %n fields: the fields between the emoticon text and the image file name are dropped.</numerusform>
            <numerusform>Plain line with %n fields: the fields between the emoticon text and the image file name are dropped.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n emoticon texts are empty once their double quotes are removed.</source>
        <translation>
            <numerusform>%n emoticon text is empty once its double quotes are removed.</numerusform>
            <numerusform>%n emoticon texts are empty once their double quotes are removed.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Emoticon text %1 is defined %n times; this is its first definition.</source>
        <translation>
            <numerusform>Emoticon text %1 is defined %n times; this is its first definition.</numerusform>
            <numerusform>Emoticon text %1 is defined %n times; this is its first definition.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LineMarks</name>
    <message numerus="yes">
        <source>and %n more</source>
        <extracomment>Ends a tooltip that lists the first few findings of a line.</extracomment>
        <translation>
            <numerusform>and %n more</numerusform>
            <numerusform>and %n more</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PackExport</name>
    <message numerus="yes">
        <source>%n notes: see the details.</source>
        <extracomment>After what an export wrote: how many notes its details hold.</extracomment>
        <translation>
            <numerusform>%n note: see the details.</numerusform>
            <numerusform>%n notes: see the details.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PackFindingText</name>
    <message numerus="yes">
        <source>%1 and %n more</source>
        <extracomment>After the first few files of a list: how many more there are.</extracomment>
        <translation>
            <numerusform>%1 and %n more</numerusform>
            <numerusform>%1 and %n more</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>And %n more entries are left out, not named one by one.</source>
        <translation>
            <numerusform>And %n more entry is left out, not named one by one.</numerusform>
            <numerusform>And %n more entries are left out, not named one by one.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n emoticon(s)</source>
        <translation>
            <numerusform>%n emoticon</numerusform>
            <numerusform>%n emoticons</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n text(s)</source>
        <translation>
            <numerusform>%n text</numerusform>
            <numerusform>%n texts</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n picture(s)</source>
        <translation>
            <numerusform>%n picture</numerusform>
            <numerusform>%n pictures</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n picture(s) missing</source>
        <translation>
            <numerusform>%n picture missing</numerusform>
            <numerusform>%n pictures missing</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n emoticon(s)</source>
        <comment>object</comment>
        <extracomment>A count of emoticons as the object of a verb: after &quot;left out&quot; or &quot;written&quot;.</extracomment>
        <translation>
            <numerusform>%n emoticon</numerusform>
            <numerusform>%n emoticons</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SystemReason</name>
    <message numerus="yes">
        <source>%1</source>
        <extracomment>An error without a wording of its own: %1 is the system&apos;s wording, in English, and %n its number. A translation says only the number, so that a message keeps to one language.</extracomment>
        <translation>
            <numerusform>%1</numerusform>
            <numerusform>%1</numerusform>
        </translation>
    </message>
</context>
</TS>
