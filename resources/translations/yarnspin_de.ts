<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>EngineSpeaker</name>
    <message>
        <source>Reading aloud needs a speech engine, and none is installed.</source>
        <translation>Zum Vorlesen braucht es eine Sprachausgabe, und es ist keine installiert.</translation>
    </message>
    <message>
        <source>; </source>
        <extracomment>Between the troubles of the engines tried, in &quot;The speech engine could not start (%1).&quot;</extracomment>
        <translation>; </translation>
    </message>
    <message>
        <source>The speech engine could not start (%1).</source>
        <translation>Die Sprachausgabe konnte nicht starten (%1).</translation>
    </message>
    <message>
        <source>The speech engine reported an error.</source>
        <translation>Die Sprachausgabe hat einen Fehler gemeldet.</translation>
    </message>
    <message>
        <source>The speech engine reported an error: %1</source>
        <translation>Die Sprachausgabe hat einen Fehler gemeldet: %1</translation>
    </message>
    <message>
        <source>The speech engine did not start speaking.</source>
        <translation>Die Sprachausgabe hat nicht angefangen zu sprechen.</translation>
    </message>
    <message>
        <source>The speech engine stopped answering.</source>
        <translation>Die Sprachausgabe antwortet nicht mehr.</translation>
    </message>
    <message>
        <source>it reports an error</source>
        <translation>meldet einen Fehler</translation>
    </message>
    <message>
        <source>it has no voices</source>
        <translation>hat keine Stimmen</translation>
    </message>
    <message>
        <source>%1: not installed</source>
        <translation>%1: nicht installiert</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>An engine&apos;s name, and why it cannot be used</extracomment>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>FullScreen</name>
    <message>
        <source>&amp;Full Screen</source>
        <translation>Vo&amp;llbild</translation>
    </message>
    <message>
        <source>Leave the full screen (F11 or Escape)</source>
        <translation>Vollbild verlassen (F11 oder Esc)</translation>
    </message>
    <message>
        <source>This story is too long to show on the full screen: it has more than 50,000 lines.</source>
        <translation>Diese Geschichte ist zu lang für das Vollbild, denn sie hat mehr als 50.000 Zeilen.</translation>
    </message>
    <message>
        <source>Show the story on the whole screen (F11)</source>
        <translation>Die Geschichte auf dem ganzen Bildschirm zeigen (F11)</translation>
    </message>
</context>
<context>
    <name>ListingIconProvider</name>
    <message>
        <source>Pipe</source>
        <translation>Pipe</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>Socket</source>
        <translation>Socket</translation>
    </message>
</context>
<context>
    <name>Printer</name>
    <message>
        <source>Printer selected is not valid</source>
        <translation>Der gewählte Drucker ist ungültig</translation>
    </message>
    <message>
        <source>Choose one in the desktop&apos;s printer settings, or with the command &quot;lpoptions -d NAME&quot;.</source>
        <translation>Wähle einen in den Druckereinstellungen des Desktops oder mit dem Befehl „lpoptions -d NAME“ aus.</translation>
    </message>
    <message>
        <source>The print service (CUPS) is not running. Start it, for example with &quot;sudo systemctl start cups&quot;, or install the cups package if it is missing.</source>
        <translation>Der Druckdienst (CUPS) läuft nicht. Starte ihn, zum Beispiel mit „sudo systemctl start cups“, oder installiere das Paket cups, falls es fehlt.</translation>
    </message>
    <message>
        <source>The print service could not list the printers: %1</source>
        <translation>Der Druckdienst konnte die Drucker nicht auflisten: %1</translation>
    </message>
    <message>
        <source>No printer is set up. Add one in the desktop&apos;s printer settings.</source>
        <translation>Es ist kein Drucker eingerichtet. Füge einen in den Druckereinstellungen des Desktops hinzu.</translation>
    </message>
    <message>
        <source>Several printers are set up and none of them is the default: %1.</source>
        <translation>Es sind mehrere Drucker eingerichtet, aber keiner ist der Standarddrucker: %1.</translation>
    </message>
    <message>
        <source>The printer went away while it was being set up.</source>
        <translation>Der Drucker ist verschwunden, während er vorbereitet wurde.</translation>
    </message>
    <message>
        <source>The printer could not start a new page</source>
        <translation>Der Drucker konnte keine neue Seite beginnen</translation>
    </message>
    <message>
        <source>The print job could not be started: %1</source>
        <translation>Der Druckauftrag konnte nicht gestartet werden: %1</translation>
    </message>
    <message>
        <source>The print job could not be started</source>
        <translation>Der Druckauftrag konnte nicht gestartet werden</translation>
    </message>
    <message>
        <source>The print service (CUPS) stopped before it took the job. Start it again, for example with &quot;sudo systemctl start cups&quot;, and print again.</source>
        <translation>Der Druckdienst (CUPS) wurde beendet, bevor er den Auftrag angenommen hat. Starte ihn wieder, zum Beispiel mit „sudo systemctl start cups“, und drucke noch einmal.</translation>
    </message>
</context>
<context>
    <name>ReadAloud</name>
    <message>
        <source>Read the question aloud</source>
        <translation>Die Frage vorlesen</translation>
    </message>
    <message>
        <source>&amp;Stop Reading</source>
        <translation>Vorlesen &amp;beenden</translation>
    </message>
    <message>
        <source>&amp;Read Aloud</source>
        <translation>&amp;Vorlesen</translation>
    </message>
    <message>
        <source>Stop reading the story aloud (Ctrl+R)</source>
        <translation>Das Vorlesen der Geschichte beenden (Strg+R)</translation>
    </message>
    <message>
        <source>Read the story aloud (Ctrl+R)</source>
        <translation>Die Geschichte vorlesen (Strg+R)</translation>
    </message>
    <message>
        <source>Read the question aloud (Ctrl+R)</source>
        <translation>Die Frage vorlesen (Strg+R)</translation>
    </message>
</context>
<context>
    <name>TApplication</name>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Looked for: %1</source>
        <translation>Gesuchte Datei: %1</translation>
    </message>
    <message>
        <source>There is a story called %1: type its full name.</source>
        <translation>Es gibt eine Geschichte namens %1: Tippe ihren ganzen Namen ein.</translation>
    </message>
    <message>
        <source>Yarnspin, by Pendlewick</source>
        <translation>Yarnspin, von Pendlewick</translation>
    </message>
    <message>
        <source>Story</source>
        <translation>Geschichte</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Öffnen</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Drucken</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Yarnspin stories</source>
        <translation>Yarnspin-Geschichten</translation>
    </message>
    <message>
        <source>Word %1 of %2</source>
        <translation>Wort %1 von %2</translation>
    </message>
</context>
<context>
    <name>TMemo</name>
    <message>
        <source>The story is longer than 1,000,000 lines, more than the window can show.</source>
        <translation>Die Geschichte hat mehr als eine Million Zeilen; so viele kann das Fenster nicht zeigen.</translation>
    </message>
    <message>
        <source>The story is longer than 67,108,864 characters, more than the window can show.</source>
        <translation>Die Geschichte hat mehr als 67.108.864 Zeichen; so viele kann das Fenster nicht zeigen.</translation>
    </message>
</context>
<context>
    <name>TextZoom</name>
    <message>
        <source>Bigger Text</source>
        <translation>Größere Schrift</translation>
    </message>
    <message>
        <source>Smaller Text</source>
        <translation>Kleinere Schrift</translation>
    </message>
    <message>
        <source>Normal Text Size</source>
        <translation>Normale Schriftgröße</translation>
    </message>
</context>
<context>
    <name>WordChooser</name>
    <message>
        <source>Choose a word for me</source>
        <translation>Such mir ein Wort aus</translation>
    </message>
    <message>
        <source>Choose a word for me (Ctrl+G)</source>
        <translation>Such mir ein Wort aus (Strg+G)</translation>
    </message>
    <message>
        <source>There are no words to choose from for this kind of word: type one of your own.</source>
        <translation>Für diese Art von Wort gibt es nichts zum Aussuchen: Schreib selbst eins.</translation>
    </message>
    <message>
        <source>The word lists are missing.</source>
        <translation>Die Wortlisten fehlen.</translation>
    </message>
</context>
<context>
    <name>story</name>
    <message>
        <source>I/O error %1</source>
        <translation>Ein-/Ausgabefehler %1</translation>
    </message>
    <message>
        <source>Give me a</source>
        <translation>Sag mir ein Wort</translation>
    </message>
    <message>
        <source>File not found</source>
        <translation>Datei nicht gefunden</translation>
    </message>
    <message>
        <source>Invalid filename</source>
        <translation>Ungültiger Dateiname</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Zu viele offene Dateien</translation>
    </message>
    <message>
        <source>File access denied</source>
        <translation>Zugriff auf die Datei verweigert</translation>
    </message>
    <message>
        <source>Invalid drive</source>
        <translation>Ungültiges Laufwerk</translation>
    </message>
    <message>
        <source>Unable to insert a line</source>
        <translation>Zeile kann nicht eingefügt werden</translation>
    </message>
    <message>
        <source>The story asks for more than 32,767 words, more than the game can keep.</source>
        <translation>Die Geschichte fragt nach mehr als 32.767 Wörtern; so viele kann sich das Spiel nicht merken.</translation>
    </message>
    <message>
        <source>The game could not open %1.</source>
        <translation>Das Spiel konnte %1 nicht öffnen.</translation>
    </message>
    <message>
        <source>The game could not read %1.</source>
        <translation>Das Spiel konnte %1 nicht lesen.</translation>
    </message>
    <message>
        <source>The game could not close %1.</source>
        <translation>Das Spiel konnte %1 nicht schließen.</translation>
    </message>
    <message>
        <source>%1 is a folder, not a story file.</source>
        <translation>%1 ist ein Ordner, keine Geschichtendatei.</translation>
    </message>
    <message>
        <source>%1 is a device, not a story file.</source>
        <translation>%1 ist ein Gerät, keine Geschichtendatei.</translation>
    </message>
    <message>
        <source>%1 is a pipe, not a story file.</source>
        <translation>%1 ist eine Pipe, keine Geschichtendatei.</translation>
    </message>
    <message>
        <source>%1 is a socket, not a story file.</source>
        <translation>%1 ist ein Socket, keine Geschichtendatei.</translation>
    </message>
    <message>
        <source>There is no file of that name.</source>
        <translation>Es gibt keine Datei mit diesem Namen.</translation>
    </message>
    <message>
        <source>You are not allowed to read it, or to look into a folder on its way.</source>
        <translation>Du darfst die Datei nicht lesen oder einen Ordner auf dem Weg dorthin nicht öffnen.</translation>
    </message>
    <message>
        <source>The system does not allow it to be read.</source>
        <translation>Das System erlaubt nicht, die Datei zu lesen.</translation>
    </message>
    <message>
        <source>A part of its path is not a folder.</source>
        <translation>Ein Teil des Pfads ist kein Ordner.</translation>
    </message>
    <message>
        <source>Its name is too long.</source>
        <translation>Der Name ist zu lang.</translation>
    </message>
    <message>
        <source>It leads through too many symbolic links, perhaps round in a circle.</source>
        <translation>Der Weg führt über zu viele symbolische Links, vielleicht im Kreis.</translation>
    </message>
    <message>
        <source>The game has too many files open.</source>
        <translation>Das Spiel hat zu viele Dateien offen.</translation>
    </message>
    <message>
        <source>The system has too many files open.</source>
        <translation>Das System hat zu viele Dateien offen.</translation>
    </message>
    <message>
        <source>There is no device behind it.</source>
        <translation>Dahinter steckt kein Gerät.</translation>
    </message>
    <message>
        <source>The system reports an input/output error.</source>
        <translation>Das System meldet einen Ein-/Ausgabefehler.</translation>
    </message>
    <message>
        <source>There is not enough memory.</source>
        <translation>Es ist nicht genug Speicher frei.</translation>
    </message>
    <message>
        <source>It has nothing to read yet.</source>
        <translation>Es gibt noch nichts zu lesen.</translation>
    </message>
    <message>
        <source>Its name holds a character that no file name can hold here.</source>
        <translation>Der Name enthält ein Zeichen, das hier in keinem Dateinamen stehen darf.</translation>
    </message>
    <message>
        <source>The system reports error %1 (%2).</source>
        <extracomment>%1 is the number of the system&apos;s error, %2 its name (ESTALE)</extracomment>
        <translation>Das System meldet den Fehler %1 (%2).</translation>
    </message>
</context>
</TS>
