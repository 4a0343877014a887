// The real window printing through a CUPS daemon. cupsprint.sh starts the daemon, sets up
// the queues for each case and runs one case per process, since Qt and libcups keep what
// they learnt of the printers for the life of a process.

#include "platform/application.h"
#include "platform/currentprinter.h"
#include "tests/support/modaldriver.h"
#include "tests/support/runtool.h"
#include "ui/storyprint.h"
#include "ui/tform1.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QXmlStreamReader>

#include <cups/cups.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

QString Env(const char* name) {
    return qEnvironmentVariable(name);
}

// A story of several pages: wrapped lines, empty lines and two shared blanks.
QString WriteStory(const QString& dir, int paragraphs = 60,
                   const QString& name = QStringLiteral("cupsprint.yrn")) {
    QByteArray text = "[Name] and the [Animal]\r\n\r\n";
    for (int i = 1; i <= paragraphs; ++i) {
        text += "Paragraph " + QByteArray::number(i) +
                ": [Name] walked along the river with the [Animal], talking about the weather, "
                "the price of bread and the long road over the hills that they would take "
                "tomorrow morning, early, before the town woke up.\r\n";
        if (i % 3 == 0)
            text += "\r\n";
    }
    text += "The end.\r\n";
    const QString path = dir + u'/' + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Waits until `lpstat -o` lists no job.
bool QueueEmpties() {
    QDeadlineTimer deadline(60000);
    while (!RunTool(QStringLiteral("lpstat"), {QStringLiteral("-o")}).trimmed().isEmpty()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(100);
    }
    return true;
}

struct Job {
    int id;
    QString title;
    ipp_jstate_t state;
    QString queue;
};

// Every job the daemon knows of, finished or not, after the one numbered `after`.
QList<Job> JobsAfter(int after) {
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    QList<Job> result;
    for (int i = 0; i < count; ++i) {
        if (jobs[i].id > after)
            result.append({jobs[i].id, QString::fromUtf8(jobs[i].title), jobs[i].state,
                           QString::fromUtf8(jobs[i].dest)});
    }
    cupsFreeJobs(count, jobs);
    std::sort(result.begin(), result.end(), [](const Job& a, const Job& b) { return a.id < b.id; });
    return result;
}

int LastJob() {
    const QList<Job> jobs = JobsAfter(0);
    return jobs.isEmpty() ? 0 : jobs.last().id;
}

// What cups-pdf filed since `start`, found by time: it names a file after the job's title,
// so an earlier run's file of the same name is overwritten, not added to. Removes them on
// leaving, whatever the case's outcome.
class CupsPdfOutput {
public:
    CupsPdfOutput()
        : dir_(qEnvironmentVariable("YARNSPIN_CUPS_PDF_DIR")),
          start_(QDateTime::currentDateTime().addMSecs(-1)) {}
    CupsPdfOutput(const CupsPdfOutput&) = delete;
    CupsPdfOutput& operator=(const CupsPdfOutput&) = delete;
    ~CupsPdfOutput() {
        for (const QString& pdf : Made())
            QFile::remove(pdf);
    }

    QStringList Made() const {
        QStringList made;
        for (const QFileInfo& file : dir_.entryInfoList({QStringLiteral("*.pdf")}, QDir::Files)) {
            if (file.lastModified() >= start_)
                made.append(file.filePath());
        }
        return made;
    }

private:
    QDir dir_;
    QDateTime start_;
};

// The pages of a PDF as pdftotext lays them out, blank lines at either end left off and
// runs of spaces made one.
QList<QStringList> PageTexts(const QString& pdf) {
    QStringList pages =
        RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
            .split(u'\f');
    pages.removeLast();
    QList<QStringList> result;
    for (const QString& page : pages) {
        QStringList lines = page.split(u'\n');
        for (QString& line : lines)
            line = line.simplified();
        while (!lines.isEmpty() && lines.first().isEmpty())
            lines.removeFirst();
        while (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        result.append(lines);
    }
    return result;
}

int PageCount(const QString& pdf) {
    const QRegularExpression pages(QStringLiteral("^Pages:\\s*(\\d+)"),
                                   QRegularExpression::MultilineOption);
    return pages.match(RunTool(QStringLiteral("pdfinfo"), {pdf})).captured(1).toInt();
}

// The paper of the first page in points, as pdfinfo gives it: "612 x 792".
QString PaperSize(const QString& pdf) {
    const QRegularExpression size(QStringLiteral("^Page size:\\s*([0-9.]+ x [0-9.]+) pts"),
                                  QRegularExpression::MultilineOption);
    return size.match(RunTool(QStringLiteral("pdfinfo"), {pdf})).captured(1);
}

// The box of every word in points from the page's top left, page by page.
QList<QList<QRectF>> WordBoxes(const QString& pdf) {
    QXmlStreamReader xml(
        RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    QList<QList<QRectF>> pages;
    while (!xml.atEnd()) {
        if (!xml.readNextStartElement())
            continue;
        if (xml.name() == u"page") {
            pages.append(QList<QRectF>());
        } else if (xml.name() == u"word") {
            const auto at = [&](const char* name) {
                return xml.attributes().value(QLatin1String(name)).toDouble();
            };
            pages.last().append(
                QRectF(QPointF(at("xMin"), at("yMin")), QPointF(at("xMax"), at("yMax"))));
        }
    }
    return pages;
}

// Each page holds the next rows of the view in order, blank rows included; only blank rows
// may fall between pages. Returns what differs, or nothing.
QString ComparePages(const QList<QStringList>& pages, QStringList rows) {
    for (QString& row : rows)
        row = row.simplified();
    qsizetype at = 0;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        while (at < rows.size() && rows[at].isEmpty())
            ++at;
        for (const QString& line : pages[p]) {
            if (at >= rows.size() || rows[at] != line) {
                return QStringLiteral("page %1: printed \"%2\", the view has \"%3\" (row %4)")
                    .arg(p + 1)
                    .arg(line, rows.value(at))
                    .arg(at);
            }
            ++at;
        }
    }
    while (at < rows.size() && rows[at].isEmpty())
        ++at;
    if (at != rows.size())
        return QStringLiteral("row %1 and after not printed: \"%2\"").arg(at).arg(rows[at]);
    return QString();
}

// Whether the CUPS daemon at CUPS_SERVER, a socket, takes connections.
bool CupsAnswers() {
    const QByteArray path = qgetenv("CUPS_SERVER");
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    if (path.size() >= qsizetype(sizeof address.sun_path))
        qFatal("the CUPS socket's name is too long");
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool answers = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return answers;
}

// Ends the daemon cupsprint.sh started, and waits until it takes no connection.
void StopCups() {
    const pid_t daemon = Env("YARNSPIN_CUPSD_PID").toInt();
    if (daemon <= 1 || kill(daemon, SIGTERM) != 0)
        qFatal("cannot stop cupsd, pid %d", int(daemon));
    QDeadlineTimer deadline(10000);
    while (CupsAnswers()) {
        if (deadline.hasExpired())
            qFatal("cupsd went on answering");
        QThread::msleep(20);
    }
}

class Window {
public:
    Window() : form_(std::make_unique<TForm1>()) {
        form_->show();
        form_->activateWindow();
        if (!QTest::qWaitForWindowActive(form_.get()))
            qWarning("the window did not become active");
    }
    TForm1& Form() { return *form_; }

    // Opens the story and answers its two prompts, as the player would.
    bool Open(const QString& story) {
        ModalDriver driver;
        driver.Then(ModalDriver::TypeAndAccept(story))
            .Then(ModalDriver::TypeAndAccept(QStringLiteral("fox")))
            .Then(ModalDriver::TypeAndAccept(QStringLiteral("Tom")));
        form_->BitBtn1->click();
        return driver.Finished() && driver.Failures().isEmpty() && form_->btnPrint->isEnabled();
    }

    // Clicks Print: the error box's message, or nothing when none was shown, and the
    // details under it.
    QString Print(QString* details = nullptr) {
        QString message;
        ModalDriver driver;
        driver.Then([&](QWidget* dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(dialog); box && details)
                *details = box->informativeText();
            ModalDriver::ReadAndAccept (&message)(dialog);
        });
        form_->btnPrint->click();
        return message;
    }

private:
    std::unique_ptr<TForm1> form_;
};

}  // namespace

class CupsPrintTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void print_reachesTheDefaultQueueAsTheViewShowsIt();
    void print_cupsPdfQueue_givesAsManyPages();
    void print_rejectingQueue_showsCupsMessage();
    void print_cupsStopsDuringTheJob_saysTheServiceStopped();
    void print_noPrinter_showsNotValid();
    void print_goesToTheChosenQueue();
    void print_takesTheQueuesPaperAndPrintableArea();
    void print_clicksDuringTheJob_makeNoMoreJobs();

private:
    QTemporaryDir dir_;
};

void CupsPrintTest::init() {
    if (Env("CUPS_SERVER").isEmpty())
        QSKIP("run by cupsprint.sh, which starts a CUPS daemon for it");
}

void CupsPrintTest::print_reachesTheDefaultQueueAsTheViewShowsIt() {
    const QString jobFile = Env("YARNSPIN_PRINT_JOB_FILE");
    Window window;
    QVERIFY(window.Open(WriteStory(dir_.path())));
    const QStringList rows = window.Form().Memo1->DisplayedLines();
    QVERIFY2(rows.size() > 150, "the story should fill more than two pages");
    const int last = LastJob();

    // Twice without a new run: the same story as two jobs.
    for (int job = 1; job <= 2; ++job) {
        QFile::remove(jobFile);
        QCOMPARE(window.Print(), QString());
        QVERIFY(QueueEmpties());
        const QList<QStringList> pages = PageTexts(jobFile);
        QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
        const QString difference = ComparePages(pages, rows);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }
    const QList<Job> jobs = JobsAfter(last);
    QCOMPARE(jobs.size(), 2);
    for (const Job& job : jobs) {
        QCOMPARE(job.title, QStringLiteral("cupsprint.yrn"));
        QCOMPARE(job.state, IPP_JSTATE_COMPLETED);
    }
    QCOMPARE(window.Form().Memo1->DisplayedLines(), rows);
    QVERIFY(window.Form().btnPrint->isEnabled());
}

void CupsPrintTest::print_cupsPdfQueue_givesAsManyPages() {
    const CupsPdfOutput out;
    Window window;
    QVERIFY(window.Open(WriteStory(dir_.path())));
    QCOMPARE(window.Print(), QString());
    QVERIFY(QueueEmpties());

    const QStringList made = out.Made();
    QCOMPARE(made.size(), 1);
    const QString pdf = made.first();

    // The pages as our device lays them out on that printer's page, drawn to a file here.
    const auto queue =
        std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    QPrinter local(QPrinter::HighResolution);
    local.setOutputFormat(QPrinter::PdfFormat);
    local.setOutputFileName(dir_.filePath(QStringLiteral("local.pdf")));
    local.setResolution(queue->resolution());
    local.setPageLayout(queue->pageLayout());
    PrintStory(local, window.Form().Memo1->DisplayedLines(), window.Form().Memo1->font(),
               QStringLiteral("local"));
    const int expected = PageCount(local.outputFileName());
    QVERIFY(expected >= 3);
    QCOMPARE(PageCount(pdf), expected);
}

void CupsPrintTest::print_rejectingQueue_showsCupsMessage() {
    Window window;
    QVERIFY(window.Open(WriteStory(dir_.path())));
    const QStringList rows = window.Form().Memo1->DisplayedLines();
    const int last = LastJob();

    const QString message = window.Print();
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    const QString prefix = QStringLiteral("The print job could not be started: ");
    QVERIFY2(message.startsWith(prefix), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("not accepting jobs")), qPrintable(message));
    QVERIFY(JobsAfter(last).isEmpty());
    QCOMPARE(window.Form().Memo1->DisplayedLines(), rows);
    QVERIFY(window.Form().btnPrint->isEnabled());
}

void CupsPrintTest::print_cupsStopsDuringTheJob_saysTheServiceStopped() {
    Window window;
    QVERIFY(window.Open(WriteStory(dir_.path())));
    const QStringList rows = window.Form().Memo1->DisplayedLines();

    // The printer is found; then the print service stops, before the job is handed over.
    SetPrinterSource([] {
        auto printer = CurrentPrinter();
        StopCups();
        return printer;
    });
    QString details;
    const QString message = window.Print(&details);
    SetPrinterSource({});
    QCOMPARE(message, QStringLiteral("The print job could not be started"));
    QVERIFY2(details.contains(QStringLiteral("The print service (CUPS) stopped")),
             qPrintable(details));
    QVERIFY2(!details.contains(QStringLiteral("No such file")), qPrintable(details));
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QCOMPARE(window.Form().Memo1->DisplayedLines(), rows);
    QVERIFY(window.Form().btnPrint->isEnabled());
}

void CupsPrintTest::print_noPrinter_showsNotValid() {
    Window window;
    QVERIFY(window.Open(WriteStory(dir_.path())));
    const QStringList rows = window.Form().Memo1->DisplayedLines();

    QString details;
    QCOMPARE(window.Print(&details), QStringLiteral("Printer selected is not valid"));
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QCOMPARE(window.Form().Memo1->DisplayedLines(), rows);
    QVERIFY(window.Form().btnPrint->isEnabled());
    // Under the message, what is wrong and what to do: every part cupsprint.sh names.
    for (const QString& part : Env("YARNSPIN_FAULT").split(u'|'))
        QVERIFY2(details.contains(part), qPrintable(details));
    // Still usable: the same again.
    QString again;
    QCOMPARE(window.Print(&again), QStringLiteral("Printer selected is not valid"));
    QCOMPARE(again, details);
}

void CupsPrintTest::print_goesToTheChosenQueue() {
    // The queue cupsprint.sh expects the job on: the default, or the one queue there is.
    const QString queue = Env("YARNSPIN_QUEUE");
    QVERIFY(!queue.isEmpty());
    // What a cups-pdf queue files is not left behind.
    const CupsPdfOutput out;
    Window window;
    QVERIFY(window.Open(WriteStory(dir_.path(), 3, QStringLiteral("chosen.yrn"))));
    const int last = LastJob();
    QCOMPARE(window.Print(), QString());
    QVERIFY(QueueEmpties());
    const QList<Job> jobs = JobsAfter(last);
    QCOMPARE(jobs.size(), 1);
    QCOMPARE(jobs.first().queue, queue);
    QCOMPARE(jobs.first().state, IPP_JSTATE_COMPLETED);
}

void CupsPrintTest::print_takesTheQueuesPaperAndPrintableArea() {
    // As the default queue's PPD gives them: the paper ("612 792") and the printable area
    // ("18 36 594 756": left, bottom, right, top, counted from the foot of the page).
    const QStringList paper = Env("YARNSPIN_PAPER").split(u' ');
    const QStringList area = Env("YARNSPIN_PRINTABLE").split(u' ');
    QCOMPARE(paper.size(), 2);
    QCOMPARE(area.size(), 4);
    // Under the locale the case was started in, whose own paper may differ.
    const QString locale = Env("LC_ALL");
    QCOMPARE(QLocale::system().name(), locale == u"C" ? locale : locale.section(u'.', 0, 0));
    const QString jobFile = Env("YARNSPIN_PRINT_JOB_FILE");
    QFile::remove(jobFile);
    Window window;
    QVERIFY(window.Open(WriteStory(dir_.path())));
    QCOMPARE(window.Print(), QString());
    QVERIFY(QueueEmpties());

    QCOMPARE(PaperSize(jobFile), paper.join(QStringLiteral(" x ")));
    const double width = paper[0].toDouble();
    const double height = paper[1].toDouble();
    // The text keeps 15 mm from each edge, or the printer's own margin where it is wider.
    const double margin = 15 / 25.4 * 72;
    const QRectF printable(QPointF(std::max(area[0].toDouble(), margin),
                                   std::max(height - area[3].toDouble(), margin)),
                           QPointF(std::min(area[2].toDouble(), width - margin),
                                   std::min(height - area[1].toDouble(), height - margin)));
    const QList<QList<QRectF>> pages = WordBoxes(jobFile);
    QVERIFY(pages.size() >= 3);
    const QRectF first = pages.first().first();
    QVERIFY2(qAbs(first.left() - printable.left()) < 1 && first.top() >= printable.top() &&
                 first.top() < printable.top() + first.height(),
             "the text starts at the top left of the printable area, within the margins");
    const double spacing = first.height();
    for (qsizetype p = 0; p < pages.size(); ++p) {
        double foot = 0;
        for (const QRectF& word : pages[p]) {
            QVERIFY2(printable.adjusted(-0.5, -0.5, 0.5, 0.5).contains(word),
                     qPrintable(
                         QStringLiteral("page %1: a word outside the printable area").arg(p + 1)));
            foot = std::max(foot, word.bottom());
        }
        // A full page is used to its foot: no more than a blank row and a line are left.
        if (p + 1 < pages.size())
            QVERIFY2(foot > printable.bottom() - 3 * spacing, qPrintable(QString::number(p + 1)));
    }
}

void CupsPrintTest::print_clicksDuringTheJob_makeNoMoreJobs() {
    if (QGuiApplication::platformName() != u"xcb")
        QFAIL("cupsprint.sh runs this case on an X server of its own");
    const QString jobFile = Env("YARNSPIN_PRINT_JOB_FILE");
    QFile::remove(jobFile);
    Window window;
    QVERIFY(window.Open(WriteStory(dir_.path(), 400)));
    const int last = LastJob();

    // Three quick clicks on Print, all sent before the window reads the first: the first
    // starts the job, the others come in while it is being made.
    const QPushButton* print = window.Form().btnPrint;
    const QPoint at = print->mapTo(&window.Form(), print->rect().center());
    RunTool(
        QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("--window"),
         QString::number(window.Form().winId()), QString::number(at.x()), QString::number(at.y()),
         QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("3"),
         QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("1")});
    QTRY_VERIFY_WITH_TIMEOUT(!JobsAfter(last).isEmpty(), 30000);
    // Time enough for clicks kept back until the job ended to start more jobs.
    QTest::qWait(1000);
    QVERIFY(QueueEmpties());
    QCOMPARE(JobsAfter(last).size(), 1);
    QVERIFY2(PageCount(jobFile) >= 10, "the story should fill many pages");
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QVERIFY(window.Form().btnPrint->isEnabled());
}

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    CupsPrintTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_cupsprint.moc"
