<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AnnotationEditorWindow</name>
    <message numerus="yes">
        <source>%n item(s) hidden. Select a box and press Delete to show that text again.</source>
        <translation>
            <numerusform>%n item hidden. Select a box and press Delete to show that text again.</numerusform>
            <numerusform>%n items hidden. Select a box and press Delete to show that text again.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CaptureCoordinator</name>
    <message numerus="yes">
        <source>Capturing in %n seconds…</source>
        <translation>
            <numerusform>Capturing in %n second…</numerusform>
            <numerusform>Capturing in %n seconds…</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SearchView</name>
    <message numerus="yes">
        <source>%n captures match; the newest %1 are shown.</source>
        <translation>
            <numerusform>%n capture matches; the newest %1 are shown.</numerusform>
            <numerusform>%n captures match; the newest %1 are shown.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n captures match.</source>
        <translation>
            <numerusform>%n capture matches.</numerusform>
            <numerusform>%n captures match.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TextDelivery</name>
    <message numerus="yes">
        <source>Copied %n character(s)</source>
        <translation>
            <numerusform>Copied %n character</numerusform>
            <numerusform>Copied %n characters</numerusform>
        </translation>
    </message>
</context>
</TS>
