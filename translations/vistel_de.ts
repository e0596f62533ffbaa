<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AfterCaptureTab</name>
    <message>
        <source>Copy to clipboard</source>
        <translation>In die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Ready to paste anywhere</source>
        <translation>Überall zum Einfügen bereit</translation>
    </message>
    <message>
        <source>Save to folder</source>
        <translation>In Ordner speichern</translation>
    </message>
    <message>
        <source>Choose…</source>
        <translation>Auswählen …</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Show thumbnail</source>
        <translation>Vorschaubild anzeigen</translation>
    </message>
    <message>
        <source>Peeks in from the edge. Click to open, drag to share</source>
        <translation>Erscheint am Bildschirmrand. Zum Öffnen klicken, zum Teilen ziehen</translation>
    </message>
    <message>
        <source>Play sound</source>
        <translation>Ton abspielen</translation>
    </message>
    <message>
        <source>Include mouse cursor</source>
        <translation>Mauszeiger aufnehmen</translation>
    </message>
    <message>
        <source>For area and screen shots</source>
        <translation>Bei Bereichs- und Bildschirmaufnahmen</translation>
    </message>
    <message>
        <source>When you take a screenshot</source>
        <translation>Bei jedem Bildschirmfoto</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Rückmeldung</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
</context>
<context>
    <name>AnnotationEditorWindow</name>
    <message>
        <source>Select and Move</source>
        <translation>Auswählen und verschieben</translation>
    </message>
    <message>
        <source>Arrow</source>
        <translation>Pfeil</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Linie</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>Rechteck</translation>
    </message>
    <message>
        <source>Ellipse</source>
        <translation>Ellipse</translation>
    </message>
    <message>
        <source>Pen</source>
        <translation>Stift</translation>
    </message>
    <message>
        <source>Highlighter</source>
        <translation>Textmarker</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Numbered Step</source>
        <translation>Nummerierter Schritt</translation>
    </message>
    <message>
        <source>Crop</source>
        <translation>Zuschneiden</translation>
    </message>
    <message>
        <source>Redact</source>
        <translation>Schwärzen</translation>
    </message>
    <message>
        <source>Pixelate</source>
        <translation>Verpixeln</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Lila</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Custom Color…</source>
        <translation>Eigene Farbe …</translation>
    </message>
    <message>
        <source>Thin</source>
        <translation>Dünn</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Thick</source>
        <translation>Dick</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Hide Sensitive Text</source>
        <translation>Vertrauliches verbergen</translation>
    </message>
    <message>
        <source>Drag the picture into another application</source>
        <translation>Das Bild in eine andere Anwendung ziehen</translation>
    </message>
    <message>
        <source>More</source>
        <translation>Weitere</translation>
    </message>
    <message>
        <source>Save As…</source>
        <translation>Speichern unter …</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Bring Forward</source>
        <translation>Nach vorne</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Zoom to Fit</source>
        <translation>Einpassen</translation>
    </message>
    <message>
        <source>Actual Size</source>
        <translation>Originalgröße</translation>
    </message>
    <message>
        <source>Revert to Original</source>
        <translation>Original wiederherstellen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>%1[*] — Vistel</source>
        <translation>%1[*] — Vistel</translation>
    </message>
    <message>
        <source>PNG picture (*.png);;JPEG picture (*.jpg *.jpeg)</source>
        <translation>PNG-Bild (*.png);;JPEG-Bild (*.jpg *.jpeg)</translation>
    </message>
    <message>
        <source>Could not save “%1”: the picture could not be encoded.</source>
        <translation>„%1“ konnte nicht gespeichert werden: Das Bild ließ sich nicht kodieren.</translation>
    </message>
    <message>
        <source>Could not save “%1”: %2</source>
        <translation>„%1“ konnte nicht gespeichert werden: %2</translation>
    </message>
    <message>
        <source>Saved, but the marks could not be kept editable: %1</source>
        <translation>Gespeichert, aber die Markierungen bleiben nicht bearbeitbar: %1</translation>
    </message>
    <message>
        <source>Saved to %1</source>
        <translation>Gespeichert in %1</translation>
    </message>
    <message>
        <source>Copied to clipboard</source>
        <translation>In die Zwischenablage kopiert</translation>
    </message>
    <message>
        <source>Reading the text…</source>
        <translation>Text wird gelesen …</translation>
    </message>
    <message>
        <source>No sensitive text found.</source>
        <translation>Kein vertraulicher Text gefunden.</translation>
    </message>
    <message numerus="yes">
        <source>%n item(s) hidden. Select a box and press Delete to show that text again.</source>
        <translation>
            <numerusform>%n Stelle verborgen. Wählen Sie einen Kasten und drücken Sie Entf, um den Text wieder zu zeigen.</numerusform>
            <numerusform>%n Stellen verborgen. Wählen Sie einen Kasten und drücken Sie Entf, um den Text wieder zu zeigen.</numerusform>
        </translation>
    </message>
    <message>
        <source>Save the changes to “%1” before closing?</source>
        <translation>Änderungen an „%1“ vor dem Schließen speichern?</translation>
    </message>
    <message>
        <source>Callout</source>
        <translation>Sprechblase</translation>
    </message>
    <message>
        <source>Double Arrow</source>
        <translation>Doppelpfeil</translation>
    </message>
    <message>
        <source>Filled Ellipse</source>
        <translation>Gefüllte Ellipse</translation>
    </message>
    <message>
        <source>Filled Rectangle</source>
        <translation>Gefülltes Rechteck</translation>
    </message>
    <message>
        <source>Magnifier</source>
        <translation>Lupe</translation>
    </message>
    <message>
        <source>Numbered Pointer</source>
        <translation>Nummerierter Zeiger</translation>
    </message>
    <message>
        <source>Spotlight</source>
        <translation>Spotlight</translation>
    </message>
    <message>
        <source>Square Magnifier</source>
        <translation>Eckige Lupe</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplizieren</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Reverted to the original capture. Save to write it back, or undo to bring the marks back.</source>
        <translation>Auf die ursprüngliche Aufnahme zurückgesetzt. Speichern schreibt sie zurück, Rückgängig holt die Markierungen wieder.</translation>
    </message>
    <message>
        <source>Revert “%1” to the original capture?</source>
        <translation>„%1“ auf die ursprüngliche Aufnahme zurücksetzen?</translation>
    </message>
    <message>
        <source>Every mark and the crop are taken away. Undo brings them back.</source>
        <translation>Alle Markierungen und der Zuschnitt werden entfernt. Rückgängig holt sie zurück.</translation>
    </message>
    <message>
        <source>Revert</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Deckkraft</translation>
    </message>
    <message>
        <source>Drop Shadow</source>
        <translation>Schlagschatten</translation>
    </message>
    <message>
        <source>Rotate Right</source>
        <translation>Nach rechts drehen</translation>
    </message>
    <message>
        <source>Rotate Left</source>
        <translation>Nach links drehen</translation>
    </message>
    <message>
        <source>Flip Horizontally</source>
        <translation>Horizontal spiegeln</translation>
    </message>
    <message>
        <source>Flip Vertically</source>
        <translation>Vertikal spiegeln</translation>
    </message>
    <message>
        <source>Expand Canvas</source>
        <translation>Arbeitsfläche erweitern</translation>
    </message>
    <message>
        <source>A margin in the current colour around the picture</source>
        <translation>Ein Rand in der aktuellen Farbe um das Bild</translation>
    </message>
    <message>
        <source>No Margin</source>
        <translation>Kein Rand</translation>
    </message>
    <message>
        <source>Blur</source>
        <translation>Weichzeichnen</translation>
    </message>
    <message>
        <source>Forget Original</source>
        <translation>Original vergessen</translation>
    </message>
    <message>
        <source>Saved. The original is kept privately so the marks stay editable; “Forget Original” in ⋯ deletes it.</source>
        <translation>Gespeichert. Das Original wird privat aufbewahrt, damit die Markierungen bearbeitbar bleiben; „Original vergessen“ unter ⋯ löscht es.</translation>
    </message>
    <message>
        <source>No original is kept for this picture.</source>
        <translation>Für dieses Bild wird kein Original aufbewahrt.</translation>
    </message>
    <message>
        <source>Save the picture first; then its original can be forgotten.</source>
        <translation>Speichern Sie das Bild zuerst; dann lässt sich sein Original vergessen.</translation>
    </message>
    <message>
        <source>The original and the marks were deleted; the picture stays as saved.</source>
        <translation>Das Original und die Markierungen wurden gelöscht; das Bild bleibt, wie es gespeichert wurde.</translation>
    </message>
    <message>
        <source>Picture Shadow</source>
        <translation>Schatten um das Bild</translation>
    </message>
    <message>
        <source>%1 px</source>
        <translation>%1 px</translation>
    </message>
</context>
<context>
    <name>AnnotationEditors</name>
    <message>
        <source>There is no capture to annotate yet.</source>
        <translation>Es gibt noch keine Aufnahme zum Bearbeiten.</translation>
    </message>
</context>
<context>
    <name>AppDelegate</name>
    <message>
        <source>More</source>
        <translation>Weitere</translation>
    </message>
    <message>
        <source>Open Screenshots Folder</source>
        <translation>Ordner mit Bildschirmfotos öffnen</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Einstellungen …</translation>
    </message>
    <message>
        <source>Quit Vistel</source>
        <translation>Vistel beenden</translation>
    </message>
    <message>
        <source>Search Captures…</source>
        <translation>Aufnahmen durchsuchen…</translation>
    </message>
</context>
<context>
    <name>Capture</name>
    <message>
        <source>The area is outside the screen.</source>
        <translation>Der Bereich liegt außerhalb des Bildschirms.</translation>
    </message>
    <message>
        <source>The screen could not be read.</source>
        <translation>Der Bildschirm konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The display could not be found.</source>
        <translation>Die Anzeige wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The window is no longer available.</source>
        <translation>Das Fenster ist nicht mehr vorhanden.</translation>
    </message>
    <message>
        <source>The window is not on screen.</source>
        <translation>Das Fenster ist nicht auf dem Bildschirm.</translation>
    </message>
</context>
<context>
    <name>CaptureCoordinator</name>
    <message>
        <source>Recognize text</source>
        <translation>Text erkennen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message numerus="yes">
        <source>Capturing in %n seconds…</source>
        <translation>
            <numerusform>Aufnahme in %n Sekunde …</numerusform>
            <numerusform>Aufnahme in %n Sekunden …</numerusform>
        </translation>
    </message>
    <message>
        <source>No previous area yet</source>
        <translation>Noch kein vorheriger Bereich</translation>
    </message>
    <message>
        <source>Capture failed: %1</source>
        <translation>Aufnahme fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>This desktop does not tell where its windows are: select an area instead</source>
        <translation>Dieser Desktop verrät nicht, wo seine Fenster liegen: Wählen Sie stattdessen einen Bereich</translation>
    </message>
    <message>
        <source>Vistel may not take screenshots</source>
        <translation>Vistel darf keine Bildschirmfotos machen</translation>
    </message>
</context>
<context>
    <name>CaptureDelivery</name>
    <message>
        <source>Could not save: %1</source>
        <translation>Speichern fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Copied to clipboard</source>
        <translation>In die Zwischenablage kopiert</translation>
    </message>
    <message>
        <source>Could not move to Trash: %1</source>
        <translation>Verschieben in den Papierkorb fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Moved to Trash</source>
        <translation>In den Papierkorb verschoben</translation>
    </message>
    <message>
        <source>Not kept on disk</source>
        <translation>Nicht auf dem Datenträger aufbewahrt</translation>
    </message>
    <message>
        <source>Kept in %1</source>
        <translation>Aufbewahrt in %1</translation>
    </message>
</context>
<context>
    <name>CaptureIndexer</name>
    <message>
        <source>the disk is full</source>
        <translation>die Festplatte ist voll</translation>
    </message>
    <message>
        <source>another program holds it locked</source>
        <translation>ein anderes Programm hält ihn gesperrt</translation>
    </message>
    <message>
        <source>it cannot be written</source>
        <translation>er kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>it is damaged and is being repaired</source>
        <translation>er ist beschädigt und wird repariert</translation>
    </message>
</context>
<context>
    <name>EditStore</name>
    <message>
        <source>The saved marks of this picture could not be read; it opens as a plain picture.</source>
        <translation>Die gespeicherten Markierungen dieses Bildes ließen sich nicht lesen; es öffnet sich ohne sie.</translation>
    </message>
    <message>
        <source>The saved marks of this picture are damaged; it opens as a plain picture.</source>
        <translation>Die gespeicherten Markierungen dieses Bildes sind beschädigt; es öffnet sich ohne sie.</translation>
    </message>
    <message>
        <source>The saved marks of this picture come from a newer Vistel; it opens as a plain picture.</source>
        <translation>Die gespeicherten Markierungen dieses Bildes stammen von einem neueren Vistel; es öffnet sich ohne sie.</translation>
    </message>
    <message>
        <source>the folder %1 cannot be created</source>
        <translation>der Ordner %1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>the original could not be encoded</source>
        <translation>das Original ließ sich nicht kodieren</translation>
    </message>
</context>
<context>
    <name>GeneralTab</name>
    <message>
        <source>Needed to capture your screen</source>
        <translation>Für Bildschirmaufnahmen nötig</translation>
    </message>
    <message>
        <source>Launch at login</source>
        <translation>Bei der Anmeldung starten</translation>
    </message>
    <message>
        <source>Open Settings</source>
        <translation>Einstellungen öffnen</translation>
    </message>
    <message>
        <source>Screen Recording</source>
        <translation>Bildschirmaufnahme</translation>
    </message>
    <message>
        <source>Choose…</source>
        <translation>Auswählen …</translation>
    </message>
    <message>
        <source>Text recognition languages</source>
        <translation>Sprachen der Texterkennung</translation>
    </message>
    <message>
        <source>Find captures by their text</source>
        <translation>Aufnahmen über ihren Text finden</translation>
    </message>
    <message>
        <source>Reads saved captures in the background; off deletes the index</source>
        <translation>Liest gesicherte Aufnahmen im Hintergrund; aus löscht den Index</translation>
    </message>
</context>
<context>
    <name>GnomeCustomKeybindings</name>
    <message>
        <source>GNOME&apos;s keyboard settings could not be written.</source>
        <translation>GNOMEs Tastatureinstellungen konnten nicht geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>GrabError</name>
    <message>
        <source>The display could not be found.</source>
        <translation>Die Anzeige wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The window is no longer available.</source>
        <translation>Das Fenster ist nicht mehr vorhanden.</translation>
    </message>
</context>
<context>
    <name>GrantedScreenCapturePermission</name>
    <message>
        <source>Every app may capture the screen on this desktop; nothing needs allowing.</source>
        <translation>Auf dieser Arbeitsumgebung darf jede Anwendung den Bildschirm aufnehmen; nichts muss erlaubt werden.</translation>
    </message>
    <message>
        <source>Nothing is asked here: every app may capture the screen</source>
        <translation>Hier wird nichts gefragt: Jedes Programm darf den Bildschirm aufnehmen</translation>
    </message>
</context>
<context>
    <name>HotKeyAction</name>
    <message>
        <source>Capture Area</source>
        <translation>Bereich aufnehmen</translation>
    </message>
    <message>
        <source>Capture Window</source>
        <translation>Fenster aufnehmen</translation>
    </message>
    <message>
        <source>Capture Screen</source>
        <translation>Bildschirm aufnehmen</translation>
    </message>
    <message>
        <source>Recognize Text / QR</source>
        <translation>Text / QR erkennen</translation>
    </message>
    <message>
        <source>Repeat Last Area</source>
        <translation>Letzten Bereich wiederholen</translation>
    </message>
    <message>
        <source>Delayed Screenshot (3s)</source>
        <translation>Verzögertes Bildschirmfoto (3 s)</translation>
    </message>
    <message>
        <source>Search Captures</source>
        <translation>Aufnahmen durchsuchen</translation>
    </message>
</context>
<context>
    <name>KWinScreenCapture</name>
    <message>
        <source>KWin does not allow Vistel to take screenshots.</source>
        <translation>KWin erlaubt Vistel keine Bildschirmfotos.</translation>
    </message>
</context>
<context>
    <name>KWinScreenShot</name>
    <message>
        <source>no pipe for KWin&apos;s picture: %1</source>
        <translation>keine Pipe für KWins Bild: %1</translation>
    </message>
    <message>
        <source>KWin did not answer within %1 seconds</source>
        <translation>KWin hat nicht binnen %1 Sekunden geantwortet</translation>
    </message>
    <message>
        <source>KWin did not send the whole picture in time</source>
        <translation>KWin hat das Bild nicht rechtzeitig ganz gesendet</translation>
    </message>
    <message>
        <source>KWin sent a picture of a kind Vistel does not read</source>
        <translation>KWin hat ein Bild in einer Art gesendet, die Vistel nicht liest</translation>
    </message>
    <message>
        <source>KWin sent a picture that does not match its description</source>
        <translation>KWin hat ein Bild gesendet, das nicht zu seiner Beschreibung passt</translation>
    </message>
</context>
<context>
    <name>KeyCombo</name>
    <message>
        <source>Ctrl</source>
        <translation>Strg</translation>
    </message>
    <message>
        <source>Alt</source>
        <translation>Alt</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Umschalt</translation>
    </message>
    <message>
        <source>Meta</source>
        <translation>Meta</translation>
    </message>
    <message>
        <source>Super</source>
        <translation>Super</translation>
    </message>
</context>
<context>
    <name>LanguageChoice</name>
    <message>
        <source>No longer installed, left out of text recognition: %1</source>
        <translation>Nicht mehr installiert, bei der Texterkennung ausgelassen: %1</translation>
    </message>
</context>
<context>
    <name>LanguageChooser</name>
    <message>
        <source>%1 is not installed: sudo apt install %2</source>
        <translation>%1 ist nicht installiert: sudo apt install %2</translation>
    </message>
    <message>
        <source>Text Recognition Languages</source>
        <translation>Sprachen der Texterkennung</translation>
    </message>
    <message>
        <source>Tick up to four languages, then move them into the order text is most often in.</source>
        <translation>Bis zu vier Sprachen ankreuzen und nach oben oder unten schieben, die häufigste zuerst.</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Nach unten</translation>
    </message>
</context>
<context>
    <name>LinuxWorkspace</name>
    <message>
        <source>the data folder is missing</source>
        <translation>der Datenordner fehlt</translation>
    </message>
    <message>
        <source>the file does not exist</source>
        <translation>die Datei existiert nicht</translation>
    </message>
    <message>
        <source>the Trash refused the file</source>
        <translation>der Papierkorb hat die Datei abgelehnt</translation>
    </message>
    <message>
        <source>%1 is not a folder</source>
        <translation>%1 ist kein Ordner</translation>
    </message>
    <message>
        <source>could not create %1</source>
        <translation>%1 konnte nicht erstellt werden</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>es ist ein Ordner</translation>
    </message>
</context>
<context>
    <name>OverlayPlan</name>
    <message>
        <source>Click a window  ·  Space: select area  ·  Esc: cancel</source>
        <translation>Fenster anklicken  ·  Leertaste: Bereich auswählen  ·  Esc: Abbrechen</translation>
    </message>
    <message>
        <source>Drag to select  ·  Shift: square  ·  Alt: from centre  ·  Space: pick a window  ·  Esc: cancel</source>
        <translation>Ziehen zum Auswählen  ·  Umschalt: Quadrat  ·  Alt: von der Mitte aus  ·  Leertaste: Fenster wählen  ·  Esc: Abbrechen</translation>
    </message>
</context>
<context>
    <name>PictureFile</name>
    <message>
        <source>“%1” does not exist.</source>
        <translation>„%1“ existiert nicht.</translation>
    </message>
    <message>
        <source>“%1” is a folder, not a picture.</source>
        <translation>„%1“ ist ein Ordner, kein Bild.</translation>
    </message>
    <message>
        <source>“%1” cannot be read: permission denied.</source>
        <translation>„%1“ kann nicht gelesen werden: Zugriff verweigert.</translation>
    </message>
    <message>
        <source>“%1” is not a PNG or JPEG picture.</source>
        <translation>„%1“ ist kein PNG- oder JPEG-Bild.</translation>
    </message>
    <message>
        <source>“%1” is too large to edit (%2 × %3 pixels; at most %4 on a side).</source>
        <translation>„%1“ ist zu groß zum Bearbeiten (%2 × %3 Pixel; höchstens %4 je Seite).</translation>
    </message>
    <message>
        <source>“%1” cannot be read: %2.</source>
        <translation>„%1“ kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>“%1” is not a regular file.</source>
        <translation>„%1“ ist keine gewöhnliche Datei.</translation>
    </message>
    <message>
        <source>“%1” is empty.</source>
        <translation>„%1“ ist leer.</translation>
    </message>
    <message>
        <source>“%1” is far larger than a picture of its size can be.</source>
        <translation>„%1“ ist weit größer, als ein Bild dieser Größe sein kann.</translation>
    </message>
</context>
<context>
    <name>PortalGlobalShortcuts</name>
    <message>
        <source>declined in the desktop&apos;s dialog</source>
        <translation>im Dialog der Arbeitsumgebung abgelehnt</translation>
    </message>
    <message>
        <source>the desktop&apos;s global shortcuts portal refused the request (response %1)</source>
        <translation>das Tastenkürzel-Portal der Arbeitsumgebung hat die Anfrage abgewiesen (Antwort %1)</translation>
    </message>
    <message>
        <source>the desktop&apos;s global shortcuts portal did not answer</source>
        <translation>das Tastenkürzel-Portal der Arbeitsumgebung hat nicht geantwortet</translation>
    </message>
    <message>
        <source>the desktop&apos;s global shortcuts portal cannot be reached</source>
        <translation>das Tastenkürzel-Portal der Arbeitsumgebung ist nicht erreichbar</translation>
    </message>
    <message>
        <source>the desktop&apos;s global shortcuts portal failed: %1</source>
        <translation>das Tastenkürzel-Portal der Arbeitsumgebung ist gescheitert: %1</translation>
    </message>
    <message>
        <source>the desktop bound no keys to it</source>
        <translation>die Arbeitsumgebung hat ihm keine Tasten zugewiesen</translation>
    </message>
</context>
<context>
    <name>PortalScreenCapture</name>
    <message>
        <source>The desktop did not allow Vistel to take a screenshot.</source>
        <translation>Der Desktop hat Vistel kein Bildschirmfoto erlaubt.</translation>
    </message>
    <message>
        <source>The desktop&apos;s screenshot does not show all of its screens.</source>
        <translation>Das Bildschirmfoto des Desktops zeigt nicht alle seine Bildschirme.</translation>
    </message>
</context>
<context>
    <name>PortalScreenshot</name>
    <message>
        <source>the desktop&apos;s screenshot portal did not answer within %1 seconds</source>
        <translation>das Bildschirmfoto-Portal des Desktops hat nicht binnen %1 Sekunden geantwortet</translation>
    </message>
    <message>
        <source>there is no session bus</source>
        <translation>es gibt keinen Sitzungsbus</translation>
    </message>
    <message>
        <source>the portal&apos;s answer cannot be heard</source>
        <translation>die Antwort des Portals kann nicht empfangen werden</translation>
    </message>
    <message>
        <source>the desktop&apos;s screenshot portal failed: %1</source>
        <translation>das Bildschirmfoto-Portal des Desktops ist gescheitert: %1</translation>
    </message>
    <message>
        <source>the desktop refused to take a screenshot</source>
        <translation>der Desktop hat das Bildschirmfoto abgelehnt</translation>
    </message>
    <message>
        <source>the portal named no file for its screenshot</source>
        <translation>das Portal hat keine Datei für sein Bildschirmfoto genannt</translation>
    </message>
    <message>
        <source>the portal&apos;s screenshot %1 cannot be read: %2</source>
        <translation>das Bildschirmfoto %1 des Portals kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>the portal&apos;s screenshot %1 is not a picture file</source>
        <translation>das Bildschirmfoto %1 des Portals ist keine Bilddatei</translation>
    </message>
    <message>
        <source>the portal&apos;s screenshot %1 belongs to another user</source>
        <translation>das Bildschirmfoto %1 des Portals gehört einem anderen Benutzer</translation>
    </message>
    <message>
        <source>the portal&apos;s screenshot %1 is older than the request</source>
        <translation>das Bildschirmfoto %1 des Portals ist älter als die Anfrage</translation>
    </message>
    <message>
        <source>the portal&apos;s screenshot %1 is not a picture Vistel can read</source>
        <translation>das Bildschirmfoto %1 des Portals ist kein Bild, das Vistel lesen kann</translation>
    </message>
    <message>
        <source>the desktop&apos;s screenshot portal failed and took no picture (response %1)</source>
        <translation>das Bildschirmfoto-Portal des Desktops ist gescheitert und hat kein Bild aufgenommen (Antwort %1)</translation>
    </message>
</context>
<context>
    <name>RecentMenu</name>
    <message>
        <source>Recent</source>
        <translation>Zuletzt aufgenommen</translation>
    </message>
    <message>
        <source>No captures yet</source>
        <translation>Noch keine Aufnahmen</translation>
    </message>
    <message>
        <source>Open  %1</source>
        <translation>Öffnen  %1</translation>
    </message>
    <message>
        <source>Clear Recent</source>
        <translation>Liste leeren</translation>
    </message>
    <message>
        <source>That file is gone</source>
        <translation>Diese Datei gibt es nicht mehr</translation>
    </message>
    <message>
        <source>Copied to clipboard</source>
        <translation>In die Zwischenablage kopiert</translation>
    </message>
    <message>
        <source>Click to copy · Alt-click to open</source>
        <translation>Klicken zum Kopieren · Alt-Klick zum Öffnen</translation>
    </message>
</context>
<context>
    <name>SearchView</name>
    <message>
        <source>Reading captures for search: %1 of %2</source>
        <translation>Aufnahmen werden für die Suche gelesen: %1 von %2</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation>Im Ordner anzeigen</translation>
    </message>
    <message>
        <source>Words in a capture, or &quot;a phrase&quot;</source>
        <translation>Wörter einer Aufnahme oder &quot;eine Wortgruppe&quot;</translation>
    </message>
    <message>
        <source>Search captures</source>
        <translation>Aufnahmen durchsuchen</translation>
    </message>
    <message>
        <source>The text read in the selected capture</source>
        <translation>Der Text der ausgewählten Aufnahme</translation>
    </message>
    <message>
        <source>Finding captures by their text is off (Settings, General).</source>
        <translation>Das Finden von Aufnahmen über ihren Text ist aus (Einstellungen, Allgemein).</translation>
    </message>
    <message>
        <source>No capture holds these words.</source>
        <translation>Keine Aufnahme enthält diese Wörter.</translation>
    </message>
    <message numerus="yes">
        <source>%n captures match; the newest %1 are shown.</source>
        <translation>
            <numerusform>%n Aufnahme passt; die neuesten %1 werden gezeigt.</numerusform>
            <numerusform>%n Aufnahmen passen; die neuesten %1 werden gezeigt.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n captures match.</source>
        <translation>
            <numerusform>%n Aufnahme passt.</numerusform>
            <numerusform>%n Aufnahmen passen.</numerusform>
        </translation>
    </message>
    <message>
        <source>Annotate</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Another program holds the index locked. Try again in a moment.</source>
        <translation>Ein anderes Programm hält den Suchindex gesperrt. Versuchen Sie es gleich noch einmal.</translation>
    </message>
    <message>
        <source>The index is damaged. Vistel repairs it; search again in a moment.</source>
        <translation>Der Suchindex ist beschädigt. Vistel repariert ihn; suchen Sie gleich noch einmal.</translation>
    </message>
    <message>
        <source>The index cannot be searched: %1</source>
        <translation>Im Suchindex kann nicht gesucht werden: %1</translation>
    </message>
    <message>
        <source>The index cannot be written now: %1. Vistel tries again.</source>
        <translation>Der Suchindex kann gerade nicht geschrieben werden: %1. Vistel versucht es wieder.</translation>
    </message>
</context>
<context>
    <name>SearchWindowController</name>
    <message>
        <source>Search Captures</source>
        <translation>Aufnahmen durchsuchen</translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>Shortcuts</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>After Capture</source>
        <translation>Nach der Aufnahme</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Settings tabs</source>
        <translation>Bereiche der Einstellungen</translation>
    </message>
    <message>
        <source>Choose</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <source>Quick, tidy screenshots from your tray or panel.</source>
        <translation>Schnelle, saubere Bildschirmfotos aus dem Infobereich oder der Leiste.</translation>
    </message>
</context>
<context>
    <name>SettingsWindowController</name>
    <message>
        <source>Vistel Settings</source>
        <translation>Vistel-Einstellungen</translation>
    </message>
</context>
<context>
    <name>ShortcutRowPlan</name>
    <message>
        <source>Press keys…</source>
        <translation>Tasten drücken …</translation>
    </message>
    <message>
        <source>Not set</source>
        <translation>Nicht festgelegt</translation>
    </message>
    <message>
        <source>Clear shortcut</source>
        <translation>Tastenkürzel entfernen</translation>
    </message>
    <message>
        <source>That key can’t be used</source>
        <translation>Diese Taste kann nicht verwendet werden</translation>
    </message>
    <message>
        <source>This shortcut is already used by the desktop or another app.</source>
        <translation>Dieses Tastenkürzel wird bereits von der Arbeitsumgebung oder einer anderen Anwendung verwendet.</translation>
    </message>
    <message>
        <source>The desktop bound: %1</source>
        <translation>Von der Arbeitsumgebung belegt: %1</translation>
    </message>
    <message>
        <source>The desktop refused this shortcut: %1</source>
        <translation>Die Arbeitsumgebung hat dieses Tastenkürzel abgelehnt: %1</translation>
    </message>
</context>
<context>
    <name>ShortcutsTab</name>
    <message>
        <source>Reset to Defaults</source>
        <translation>Auf Standard zurücksetzen</translation>
    </message>
    <message>
        <source>Click a shortcut and press the new keys. Picking a combination another action already has swaps the two. ⌫ clears it, Esc cancels.</source>
        <translation>Klicken Sie auf ein Tastenkürzel und drücken Sie die neuen Tasten. Wählen Sie eine Kombination, die schon eine andere Aktion hat, werden die beiden getauscht. ⌫ entfernt es, Esc bricht ab.</translation>
    </message>
    <message>
        <source>%1 binds global shortcuts itself. Add these lines to its configuration:</source>
        <translation>%1 vergibt globale Tastenkürzel selbst. Fügen Sie diese Zeilen seiner Konfiguration hinzu:</translation>
    </message>
    <message>
        <source>Your desktop binds global shortcuts itself: bind keys to the commands vistel area, vistel window, vistel screen, vistel ocr, vistel repeat and vistel delayed.</source>
        <translation>Ihre Arbeitsumgebung vergibt globale Tastenkürzel selbst: Belegen Sie Tasten mit den Befehlen vistel area, vistel window, vistel screen, vistel ocr, vistel repeat und vistel delayed.</translation>
    </message>
    <message>
        <source>Copy Lines</source>
        <translation>Zeilen kopieren</translation>
    </message>
    <message>
        <source>%1 binds global shortcuts in its own keyboard settings: Vistel can add its shortcuts there.</source>
        <translation>%1 vergibt globale Tastenkürzel in seinen eigenen Tastatureinstellungen: Vistel kann seine Tastenkürzel dort eintragen.</translation>
    </message>
    <message>
        <source>Vistel&apos;s shortcuts are in the keyboard settings of %1.</source>
        <translation>Die Tastenkürzel von Vistel stehen in den Tastatureinstellungen von %1.</translation>
    </message>
    <message>
        <source>Add to %1 Settings</source>
        <translation>In %1-Einstellungen eintragen</translation>
    </message>
    <message>
        <source>Remove from %1 Settings</source>
        <translation>Aus %1-Einstellungen entfernen</translation>
    </message>
</context>
<context>
    <name>TextDelivery</name>
    <message>
        <source>Recognizing text…</source>
        <translation>Text wird erkannt …</translation>
    </message>
    <message>
        <source>No text or QR code found</source>
        <translation>Kein Text und kein QR-Code gefunden</translation>
    </message>
    <message>
        <source>Copied QR code: %1</source>
        <translation>QR-Code kopiert: %1</translation>
    </message>
    <message numerus="yes">
        <source>Copied %n character(s)</source>
        <translation>
            <numerusform>%n Zeichen kopiert</numerusform>
            <numerusform>%n Zeichen kopiert</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ThumbnailView</name>
    <message>
        <source>Click to open, or drag into another app</source>
        <translation>Zum Öffnen klicken oder in eine andere Anwendung ziehen</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Move to Trash</source>
        <translation>In den Papierkorb verschieben</translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation>Im Ordner anzeigen</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Annotate…</source>
        <translation>Bearbeiten …</translation>
    </message>
</context>
<context>
    <name>WaylandCaptureBackend</name>
    <message>
        <source>This Wayland desktop offers Vistel no way to capture the screen. Install xdg-desktop-portal with your desktop&apos;s portal backend (xdg-desktop-portal-gnome, xdg-desktop-portal-kde or xdg-desktop-portal-wlr), or use a compositor with wlr-screencopy (sway, Hyprland).</source>
        <translation>Dieser Wayland-Desktop bietet Vistel keinen Weg, den Bildschirm aufzunehmen. Installieren Sie xdg-desktop-portal mit dem Portal-Backend Ihres Desktops (xdg-desktop-portal-gnome, xdg-desktop-portal-kde oder xdg-desktop-portal-wlr), oder nutzen Sie einen Compositor mit wlr-screencopy (sway, Hyprland).</translation>
    </message>
</context>
<context>
    <name>WaylandCapturePermission</name>
    <message>
        <source>At the first capture your desktop asks whether Vistel may take screenshots.</source>
        <translation>Bei der ersten Aufnahme fragt Ihr Desktop, ob Vistel Bildschirmfotos machen darf.</translation>
    </message>
    <message>
        <source>Your desktop refused the screenshot. Capture again and allow it when the desktop asks. Where it remembers the refusal, allow screenshots for Vistel in the desktop&apos;s privacy or app permission settings.</source>
        <translation>Ihr Desktop hat das Bildschirmfoto abgelehnt. Nehmen Sie erneut auf und erlauben Sie es, wenn der Desktop fragt. Merkt er sich die Ablehnung, erlauben Sie Vistel Bildschirmfotos in den Datenschutz- oder App-Berechtigungseinstellungen des Desktops.</translation>
    </message>
    <message>
        <source>KWin lets a program take screenshots only when its desktop file lists org.kde.KWin.ScreenShot2 in X-KDE-DBUS-Restricted-Interfaces and its Exec= line names the program&apos;s full path. Install Vistel with its desktop file (the package, or cmake --install), then log out and in again.</source>
        <translation>KWin lässt ein Programm nur dann Bildschirmfotos machen, wenn seine Desktop-Datei org.kde.KWin.ScreenShot2 unter X-KDE-DBUS-Restricted-Interfaces nennt und seine Exec=-Zeile den vollen Pfad des Programms angibt. Installieren Sie Vistel mit seiner Desktop-Datei (das Paket oder cmake --install), melden Sie sich dann ab und wieder an.</translation>
    </message>
    <message>
        <source>Your desktop asks once, at the first capture</source>
        <translation>Ihr Desktop fragt einmal, bei der ersten Aufnahme</translation>
    </message>
    <message>
        <source>Allowed by KWin, through Vistel&apos;s desktop file</source>
        <translation>Von KWin erlaubt, über die Desktop-Datei von Vistel</translation>
    </message>
</context>
<context>
    <name>WelcomeView</name>
    <message>
        <source>Welcome to Vistel</source>
        <translation>Willkommen bei Vistel</translation>
    </message>
    <message>
        <source>Two quick choices, then you&apos;re set.</source>
        <translation>Zwei kurze Entscheidungen, dann kann es losgehen.</translation>
    </message>
    <message>
        <source>Choose…</source>
        <translation>Auswählen …</translation>
    </message>
    <message>
        <source>Save folder</source>
        <translation>Speicherordner</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>In die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Save to folder</source>
        <translation>In Ordner speichern</translation>
    </message>
    <message>
        <source>Show thumbnail</source>
        <translation>Vorschaubild anzeigen</translation>
    </message>
    <message>
        <source>Play sound</source>
        <translation>Ton abspielen</translation>
    </message>
    <message>
        <source>Capture area</source>
        <translation>Bereich aufnehmen</translation>
    </message>
    <message>
        <source>Press Space to pick a window instead</source>
        <translation>Leertaste drücken, um stattdessen ein Fenster zu wählen</translation>
    </message>
    <message>
        <source>Get Started</source>
        <translation>Los geht’s</translation>
    </message>
    <message>
        <source>Where to save</source>
        <translation>Speicherort</translation>
    </message>
    <message>
        <source>After a screenshot</source>
        <translation>Nach einem Bildschirmfoto</translation>
    </message>
    <message>
        <source>Try it</source>
        <translation>Ausprobieren</translation>
    </message>
    <message>
        <source>Choose</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <source>Choose where Vistel saves screenshots</source>
        <translation>Wählen Sie, wo Vistel Bildschirmfotos speichert</translation>
    </message>
</context>
<context>
    <name>WelcomeWindowController</name>
    <message>
        <source>Welcome to Vistel</source>
        <translation>Willkommen bei Vistel</translation>
    </message>
</context>
</TS>
