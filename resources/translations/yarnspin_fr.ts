<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>EngineSpeaker</name>
    <message>
        <source>Reading aloud needs a speech engine, and none is installed.</source>
        <translation>Pour lire à voix haute, il faut un moteur de synthèse vocale, et aucun n’est installé.</translation>
    </message>
    <message>
        <source>; </source>
        <extracomment>Between the troubles of the engines tried, in &quot;The speech engine could not start (%1).&quot;</extracomment>
        <translation>&#xa0;; </translation>
    </message>
    <message>
        <source>The speech engine could not start (%1).</source>
        <translation>Le moteur de synthèse vocale n’a pas pu démarrer (%1).</translation>
    </message>
    <message>
        <source>The speech engine reported an error.</source>
        <translation>Le moteur de synthèse vocale a signalé une erreur.</translation>
    </message>
    <message>
        <source>The speech engine reported an error: %1</source>
        <translation>Le moteur de synthèse vocale a signalé une erreur&#xa0;: %1</translation>
    </message>
    <message>
        <source>The speech engine did not start speaking.</source>
        <translation>Le moteur de synthèse vocale n’a pas commencé à parler.</translation>
    </message>
    <message>
        <source>The speech engine stopped answering.</source>
        <translation>Le moteur de synthèse vocale ne répond plus.</translation>
    </message>
    <message>
        <source>it reports an error</source>
        <translation>il signale une erreur</translation>
    </message>
    <message>
        <source>it has no voices</source>
        <translation>il n’a aucune voix</translation>
    </message>
    <message>
        <source>%1: not installed</source>
        <translation>%1&#xa0;: pas installé</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>An engine&apos;s name, and why it cannot be used</extracomment>
        <translation>%1&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>FullScreen</name>
    <message>
        <source>&amp;Full Screen</source>
        <translation>&amp;Plein écran</translation>
    </message>
    <message>
        <source>Leave the full screen (F11 or Escape)</source>
        <translation>Quitter le plein écran (F11 ou Échap)</translation>
    </message>
    <message>
        <source>This story is too long to show on the full screen: it has more than 50,000 lines.</source>
        <translation>Cette histoire est trop longue pour le plein écran&#xa0;: elle a plus de 50&#x202f;000 lignes.</translation>
    </message>
    <message>
        <source>Show the story on the whole screen (F11)</source>
        <translation>Afficher l’histoire sur tout l’écran (F11)</translation>
    </message>
</context>
<context>
    <name>ListingIconProvider</name>
    <message>
        <source>Pipe</source>
        <translation>Tube</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Périphérique</translation>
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
        <translation>L’imprimante choisie n’est pas valide</translation>
    </message>
    <message>
        <source>Choose one in the desktop&apos;s printer settings, or with the command &quot;lpoptions -d NAME&quot;.</source>
        <translation>Choisis-en une dans les réglages des imprimantes du bureau, ou avec la commande «&#xa0;lpoptions -d NOM&#xa0;».</translation>
    </message>
    <message>
        <source>The print service (CUPS) is not running. Start it, for example with &quot;sudo systemctl start cups&quot;, or install the cups package if it is missing.</source>
        <translation>Le service d’impression (CUPS) n’est pas lancé. Démarre-le, par exemple avec «&#xa0;sudo systemctl start cups&#xa0;», ou installe le paquet cups s’il manque.</translation>
    </message>
    <message>
        <source>The print service could not list the printers: %1</source>
        <translation>Le service d’impression n’a pas pu donner la liste des imprimantes&#xa0;: %1</translation>
    </message>
    <message>
        <source>No printer is set up. Add one in the desktop&apos;s printer settings.</source>
        <translation>Aucune imprimante n’est installée. Ajoutes-en une dans les réglages des imprimantes du bureau.</translation>
    </message>
    <message>
        <source>Several printers are set up and none of them is the default: %1.</source>
        <translation>Plusieurs imprimantes sont installées, mais aucune n’est l’imprimante par défaut&#xa0;: %1.</translation>
    </message>
    <message>
        <source>The printer went away while it was being set up.</source>
        <translation>L’imprimante a disparu pendant sa préparation.</translation>
    </message>
    <message>
        <source>The printer could not start a new page</source>
        <translation>L’imprimante n’a pas pu commencer une nouvelle page</translation>
    </message>
    <message>
        <source>The print job could not be started: %1</source>
        <translation>L’impression n’a pas pu être lancée&#xa0;: %1</translation>
    </message>
    <message>
        <source>The print job could not be started</source>
        <translation>L’impression n’a pas pu être lancée</translation>
    </message>
    <message>
        <source>The print service (CUPS) stopped before it took the job. Start it again, for example with &quot;sudo systemctl start cups&quot;, and print again.</source>
        <translation>Le service d’impression (CUPS) s’est arrêté avant de prendre l’impression. Relance-le, par exemple avec «&#xa0;sudo systemctl start cups&#xa0;», puis imprime de nouveau.</translation>
    </message>
</context>
<context>
    <name>ReadAloud</name>
    <message>
        <source>Read the question aloud</source>
        <translation>Lire la question à voix haute</translation>
    </message>
    <message>
        <source>&amp;Stop Reading</source>
        <translation>&amp;Arrêter la lecture</translation>
    </message>
    <message>
        <source>&amp;Read Aloud</source>
        <translation>&amp;Lire à voix haute</translation>
    </message>
    <message>
        <source>Stop reading the story aloud (Ctrl+R)</source>
        <translation>Arrêter de lire l’histoire (Ctrl+R)</translation>
    </message>
    <message>
        <source>Read the story aloud (Ctrl+R)</source>
        <translation>Lire l’histoire à voix haute (Ctrl+R)</translation>
    </message>
    <message>
        <source>Read the question aloud (Ctrl+R)</source>
        <translation>Lire la question à voix haute (Ctrl+R)</translation>
    </message>
</context>
<context>
    <name>TApplication</name>
    <message>
        <source>Unknown error</source>
        <translation>Erreur inconnue</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Looked for: %1</source>
        <translation>Fichier cherché&#xa0;: %1</translation>
    </message>
    <message>
        <source>There is a story called %1: type its full name.</source>
        <translation>Il existe une histoire appelée %1&#xa0;: tape son nom complet.</translation>
    </message>
    <message>
        <source>Yarnspin, by Pendlewick</source>
        <translation>Yarnspin, par Pendlewick</translation>
    </message>
    <message>
        <source>Story</source>
        <translation>Histoire</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Ouvrir</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Imprimer</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>Yarnspin stories</source>
        <translation>Histoires Yarnspin</translation>
    </message>
    <message>
        <source>Word %1 of %2</source>
        <translation>Mot %1 sur %2</translation>
    </message>
</context>
<context>
    <name>TMemo</name>
    <message>
        <source>The story is longer than 1,000,000 lines, more than the window can show.</source>
        <translation>L’histoire fait plus d’un million de lignes&#xa0;: c’est plus que la fenêtre ne peut en afficher.</translation>
    </message>
    <message>
        <source>The story is longer than 67,108,864 characters, more than the window can show.</source>
        <translation>L’histoire fait plus de 67&#xa0;108&#xa0;864 caractères&#xa0;: c’est plus que la fenêtre ne peut en afficher.</translation>
    </message>
</context>
<context>
    <name>TextZoom</name>
    <message>
        <source>Bigger Text</source>
        <translation>Texte plus grand</translation>
    </message>
    <message>
        <source>Smaller Text</source>
        <translation>Texte plus petit</translation>
    </message>
    <message>
        <source>Normal Text Size</source>
        <translation>Taille normale du texte</translation>
    </message>
</context>
<context>
    <name>WordChooser</name>
    <message>
        <source>Choose a word for me</source>
        <translation>Choisis un mot pour moi</translation>
    </message>
    <message>
        <source>Choose a word for me (Ctrl+G)</source>
        <translation>Choisis un mot pour moi (Ctrl+G)</translation>
    </message>
    <message>
        <source>There are no words to choose from for this kind of word: type one of your own.</source>
        <translation>Il n’y a pas de mots à choisir pour cette sorte de mot&#xa0;: écris-en un toi-même.</translation>
    </message>
    <message>
        <source>The word lists are missing.</source>
        <translation>Les listes de mots sont introuvables.</translation>
    </message>
</context>
<context>
    <name>story</name>
    <message>
        <source>I/O error %1</source>
        <translation>Erreur d’entrée-sortie %1</translation>
    </message>
    <message>
        <source>Give me a</source>
        <translation>Donne-moi un mot</translation>
    </message>
    <message>
        <source>File not found</source>
        <translation>Fichier introuvable</translation>
    </message>
    <message>
        <source>Invalid filename</source>
        <translation>Nom de fichier non valide</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Trop de fichiers ouverts</translation>
    </message>
    <message>
        <source>File access denied</source>
        <translation>Accès au fichier refusé</translation>
    </message>
    <message>
        <source>Invalid drive</source>
        <translation>Lecteur non valide</translation>
    </message>
    <message>
        <source>Unable to insert a line</source>
        <translation>Impossible d’insérer une ligne</translation>
    </message>
    <message>
        <source>The story asks for more than 32,767 words, more than the game can keep.</source>
        <translation>L’histoire demande plus de 32&#xa0;767 mots&#xa0;: c’est plus que le jeu ne peut en garder.</translation>
    </message>
    <message>
        <source>The game could not open %1.</source>
        <translation>Le jeu n’a pas pu ouvrir %1.</translation>
    </message>
    <message>
        <source>The game could not read %1.</source>
        <translation>Le jeu n’a pas pu lire %1.</translation>
    </message>
    <message>
        <source>The game could not close %1.</source>
        <translation>Le jeu n’a pas pu fermer %1.</translation>
    </message>
    <message>
        <source>%1 is a folder, not a story file.</source>
        <translation>%1 est un dossier, pas un fichier d’histoire.</translation>
    </message>
    <message>
        <source>%1 is a device, not a story file.</source>
        <translation>%1 est un périphérique, pas un fichier d’histoire.</translation>
    </message>
    <message>
        <source>%1 is a pipe, not a story file.</source>
        <translation>%1 est un tube, pas un fichier d’histoire.</translation>
    </message>
    <message>
        <source>%1 is a socket, not a story file.</source>
        <translation>%1 est un socket, pas un fichier d’histoire.</translation>
    </message>
    <message>
        <source>There is no file of that name.</source>
        <translation>Il n’y a aucun fichier de ce nom.</translation>
    </message>
    <message>
        <source>You are not allowed to read it, or to look into a folder on its way.</source>
        <translation>Tu n’as pas le droit de lire ce fichier, ou d’ouvrir l’un des dossiers qui y mènent.</translation>
    </message>
    <message>
        <source>The system does not allow it to be read.</source>
        <translation>Le système ne permet pas de lire ce fichier.</translation>
    </message>
    <message>
        <source>A part of its path is not a folder.</source>
        <translation>Une partie de son chemin n’est pas un dossier.</translation>
    </message>
    <message>
        <source>Its name is too long.</source>
        <translation>Son nom est trop long.</translation>
    </message>
    <message>
        <source>It leads through too many symbolic links, perhaps round in a circle.</source>
        <translation>Il passe par trop de liens symboliques, qui tournent peut-être en rond.</translation>
    </message>
    <message>
        <source>The game has too many files open.</source>
        <translation>Le jeu a trop de fichiers ouverts.</translation>
    </message>
    <message>
        <source>The system has too many files open.</source>
        <translation>Le système a trop de fichiers ouverts.</translation>
    </message>
    <message>
        <source>There is no device behind it.</source>
        <translation>Aucun périphérique ne se trouve derrière.</translation>
    </message>
    <message>
        <source>The system reports an input/output error.</source>
        <translation>Le système signale une erreur d’entrée-sortie.</translation>
    </message>
    <message>
        <source>There is not enough memory.</source>
        <translation>Il n’y a pas assez de mémoire.</translation>
    </message>
    <message>
        <source>It has nothing to read yet.</source>
        <translation>Il n’y a encore rien à lire.</translation>
    </message>
    <message>
        <source>Its name holds a character that no file name can hold here.</source>
        <translation>Son nom contient un caractère interdit ici dans les noms de fichiers.</translation>
    </message>
    <message>
        <source>The system reports error %1 (%2).</source>
        <extracomment>%1 is the number of the system&apos;s error, %2 its name (ESTALE)</extracomment>
        <translation>Le système signale l’erreur %1 (%2).</translation>
    </message>
</context>
</TS>
