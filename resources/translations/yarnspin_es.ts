<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>EngineSpeaker</name>
    <message>
        <source>Reading aloud needs a speech engine, and none is installed.</source>
        <translation>Para leer en voz alta hace falta un motor de voz, y no hay ninguno instalado.</translation>
    </message>
    <message>
        <source>; </source>
        <extracomment>Between the troubles of the engines tried, in &quot;The speech engine could not start (%1).&quot;</extracomment>
        <translation>; </translation>
    </message>
    <message>
        <source>The speech engine could not start (%1).</source>
        <translation>El motor de voz no ha podido arrancar (%1).</translation>
    </message>
    <message>
        <source>The speech engine reported an error.</source>
        <translation>El motor de voz ha dado un error.</translation>
    </message>
    <message>
        <source>The speech engine reported an error: %1</source>
        <translation>El motor de voz ha dado un error: %1</translation>
    </message>
    <message>
        <source>The speech engine did not start speaking.</source>
        <translation>El motor de voz no ha empezado a hablar.</translation>
    </message>
    <message>
        <source>The speech engine stopped answering.</source>
        <translation>El motor de voz ha dejado de responder.</translation>
    </message>
    <message>
        <source>it reports an error</source>
        <translation>da un error</translation>
    </message>
    <message>
        <source>it has no voices</source>
        <translation>no tiene voces</translation>
    </message>
    <message>
        <source>%1: not installed</source>
        <translation>%1: no instalado</translation>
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
        <translation>&amp;Pantalla completa</translation>
    </message>
    <message>
        <source>Leave the full screen (F11 or Escape)</source>
        <translation>Salir de la pantalla completa (F11 o Esc)</translation>
    </message>
    <message>
        <source>This story is too long to show on the full screen: it has more than 50,000 lines.</source>
        <translation>Esta historia es demasiado larga para la pantalla completa: tiene más de 50.000 líneas.</translation>
    </message>
    <message>
        <source>Show the story on the whole screen (F11)</source>
        <translation>Mostrar la historia en toda la pantalla (F11)</translation>
    </message>
</context>
<context>
    <name>ListingIconProvider</name>
    <message>
        <source>Pipe</source>
        <translation>Tubería</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Dispositivo</translation>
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
        <translation>La impresora elegida no es válida</translation>
    </message>
    <message>
        <source>Choose one in the desktop&apos;s printer settings, or with the command &quot;lpoptions -d NAME&quot;.</source>
        <translation>Elige una en la configuración de impresoras del escritorio o con la orden «lpoptions -d NOMBRE».</translation>
    </message>
    <message>
        <source>The print service (CUPS) is not running. Start it, for example with &quot;sudo systemctl start cups&quot;, or install the cups package if it is missing.</source>
        <translation>El servicio de impresión (CUPS) no está en marcha. Arráncalo, por ejemplo con «sudo systemctl start cups», o instala el paquete cups si falta.</translation>
    </message>
    <message>
        <source>The print service could not list the printers: %1</source>
        <translation>El servicio de impresión no ha podido dar la lista de impresoras: %1</translation>
    </message>
    <message>
        <source>No printer is set up. Add one in the desktop&apos;s printer settings.</source>
        <translation>No hay ninguna impresora configurada. Añade una en la configuración de impresoras del escritorio.</translation>
    </message>
    <message>
        <source>Several printers are set up and none of them is the default: %1.</source>
        <translation>Hay varias impresoras configuradas, pero ninguna es la predeterminada: %1.</translation>
    </message>
    <message>
        <source>The printer went away while it was being set up.</source>
        <translation>La impresora ha desaparecido mientras se preparaba.</translation>
    </message>
    <message>
        <source>The printer could not start a new page</source>
        <translation>La impresora no ha podido empezar una página nueva</translation>
    </message>
    <message>
        <source>The print job could not be started: %1</source>
        <translation>No se ha podido empezar a imprimir: %1</translation>
    </message>
    <message>
        <source>The print job could not be started</source>
        <translation>No se ha podido empezar a imprimir</translation>
    </message>
    <message>
        <source>The print service (CUPS) stopped before it took the job. Start it again, for example with &quot;sudo systemctl start cups&quot;, and print again.</source>
        <translation>El servicio de impresión (CUPS) se ha detenido antes de recibir el trabajo. Vuelve a arrancarlo, por ejemplo con «sudo systemctl start cups», e imprime otra vez.</translation>
    </message>
</context>
<context>
    <name>ReadAloud</name>
    <message>
        <source>Read the question aloud</source>
        <translation>Leer la pregunta en voz alta</translation>
    </message>
    <message>
        <source>&amp;Stop Reading</source>
        <translation>&amp;Dejar de leer</translation>
    </message>
    <message>
        <source>&amp;Read Aloud</source>
        <translation>&amp;Leer en voz alta</translation>
    </message>
    <message>
        <source>Stop reading the story aloud (Ctrl+R)</source>
        <translation>Dejar de leer la historia (Ctrl+R)</translation>
    </message>
    <message>
        <source>Read the story aloud (Ctrl+R)</source>
        <translation>Leer la historia en voz alta (Ctrl+R)</translation>
    </message>
    <message>
        <source>Read the question aloud (Ctrl+R)</source>
        <translation>Leer la pregunta en voz alta (Ctrl+R)</translation>
    </message>
</context>
<context>
    <name>TApplication</name>
    <message>
        <source>Unknown error</source>
        <translation>Error desconocido</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Looked for: %1</source>
        <translation>Archivo buscado: %1</translation>
    </message>
    <message>
        <source>There is a story called %1: type its full name.</source>
        <translation>Hay una historia llamada %1: escribe su nombre completo.</translation>
    </message>
    <message>
        <source>Yarnspin, by Pendlewick</source>
        <translation>Yarnspin, de Pendlewick</translation>
    </message>
    <message>
        <source>Story</source>
        <translation>Historia</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Abrir</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Yarnspin stories</source>
        <translation>Historias de Yarnspin</translation>
    </message>
    <message>
        <source>Word %1 of %2</source>
        <translation>Palabra %1 de %2</translation>
    </message>
</context>
<context>
    <name>TMemo</name>
    <message>
        <source>The story is longer than 1,000,000 lines, more than the window can show.</source>
        <translation>La historia tiene más de un millón de líneas, más de las que puede mostrar la ventana.</translation>
    </message>
    <message>
        <source>The story is longer than 67,108,864 characters, more than the window can show.</source>
        <translation>La historia tiene más de 67.108.864 caracteres, más de los que puede mostrar la ventana.</translation>
    </message>
</context>
<context>
    <name>TextZoom</name>
    <message>
        <source>Bigger Text</source>
        <translation>Texto más grande</translation>
    </message>
    <message>
        <source>Smaller Text</source>
        <translation>Texto más pequeño</translation>
    </message>
    <message>
        <source>Normal Text Size</source>
        <translation>Tamaño normal del texto</translation>
    </message>
</context>
<context>
    <name>WordChooser</name>
    <message>
        <source>Choose a word for me</source>
        <translation>Elige una palabra por mí</translation>
    </message>
    <message>
        <source>Choose a word for me (Ctrl+G)</source>
        <translation>Elige una palabra por mí (Ctrl+G)</translation>
    </message>
    <message>
        <source>There are no words to choose from for this kind of word: type one of your own.</source>
        <translation>Para este tipo de palabra no hay ninguna para elegir: escribe tú una.</translation>
    </message>
    <message>
        <source>The word lists are missing.</source>
        <translation>Faltan las listas de palabras.</translation>
    </message>
</context>
<context>
    <name>story</name>
    <message>
        <source>I/O error %1</source>
        <translation>Error de entrada/salida %1</translation>
    </message>
    <message>
        <source>Give me a</source>
        <translation>Dime una palabra</translation>
    </message>
    <message>
        <source>File not found</source>
        <translation>No se encuentra el archivo</translation>
    </message>
    <message>
        <source>Invalid filename</source>
        <translation>Nombre de archivo no válido</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Demasiados archivos abiertos</translation>
    </message>
    <message>
        <source>File access denied</source>
        <translation>Acceso al archivo denegado</translation>
    </message>
    <message>
        <source>Invalid drive</source>
        <translation>Unidad no válida</translation>
    </message>
    <message>
        <source>Unable to insert a line</source>
        <translation>No se puede insertar una línea</translation>
    </message>
    <message>
        <source>The story asks for more than 32,767 words, more than the game can keep.</source>
        <translation>La historia pide más de 32.767 palabras, más de las que el juego puede guardar.</translation>
    </message>
    <message>
        <source>The game could not open %1.</source>
        <translation>El juego no ha podido abrir %1.</translation>
    </message>
    <message>
        <source>The game could not read %1.</source>
        <translation>El juego no ha podido leer %1.</translation>
    </message>
    <message>
        <source>The game could not close %1.</source>
        <translation>El juego no ha podido cerrar %1.</translation>
    </message>
    <message>
        <source>%1 is a folder, not a story file.</source>
        <translation>%1 es una carpeta, no un archivo de historia.</translation>
    </message>
    <message>
        <source>%1 is a device, not a story file.</source>
        <translation>%1 es un dispositivo, no un archivo de historia.</translation>
    </message>
    <message>
        <source>%1 is a pipe, not a story file.</source>
        <translation>%1 es una tubería, no un archivo de historia.</translation>
    </message>
    <message>
        <source>%1 is a socket, not a story file.</source>
        <translation>%1 es un socket, no un archivo de historia.</translation>
    </message>
    <message>
        <source>There is no file of that name.</source>
        <translation>No hay ningún archivo con ese nombre.</translation>
    </message>
    <message>
        <source>You are not allowed to read it, or to look into a folder on its way.</source>
        <translation>No tienes permiso para leer el archivo o para entrar en una de las carpetas de su ruta.</translation>
    </message>
    <message>
        <source>The system does not allow it to be read.</source>
        <translation>El sistema no permite leer el archivo.</translation>
    </message>
    <message>
        <source>A part of its path is not a folder.</source>
        <translation>Una parte de la ruta no es una carpeta.</translation>
    </message>
    <message>
        <source>Its name is too long.</source>
        <translation>El nombre es demasiado largo.</translation>
    </message>
    <message>
        <source>It leads through too many symbolic links, perhaps round in a circle.</source>
        <translation>Pasa por demasiados enlaces simbólicos, quizá en círculo.</translation>
    </message>
    <message>
        <source>The game has too many files open.</source>
        <translation>El juego tiene demasiados archivos abiertos.</translation>
    </message>
    <message>
        <source>The system has too many files open.</source>
        <translation>El sistema tiene demasiados archivos abiertos.</translation>
    </message>
    <message>
        <source>There is no device behind it.</source>
        <translation>No hay ningún dispositivo detrás.</translation>
    </message>
    <message>
        <source>The system reports an input/output error.</source>
        <translation>El sistema informa de un error de entrada/salida.</translation>
    </message>
    <message>
        <source>There is not enough memory.</source>
        <translation>No hay memoria suficiente.</translation>
    </message>
    <message>
        <source>It has nothing to read yet.</source>
        <translation>Todavía no hay nada que leer.</translation>
    </message>
    <message>
        <source>Its name holds a character that no file name can hold here.</source>
        <translation>El nombre contiene un carácter que aquí no puede aparecer en ningún nombre de archivo.</translation>
    </message>
    <message>
        <source>The system reports error %1 (%2).</source>
        <extracomment>%1 is the number of the system&apos;s error, %2 its name (ESTALE)</extracomment>
        <translation>El sistema informa del error %1 (%2).</translation>
    </message>
</context>
</TS>
