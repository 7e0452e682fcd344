// quorvel_bench [--runs N] [--warmup N] [--found FILE] [--threads N] FOLDER
// Runs the real search of the real main window on FOLDER: the window is
// shown, the pattern "*.m3u" typed into the pattern box, the folder browser
// put on FOLDER and the Search button clicked; --threads sets how many
// threads read folders ahead of the walk. Prints one line per timed run
// and one for the process; writes the found paths, sorted bytewise, to FILE.
// Speed is measured here, never asserted.

#include "mainwindow/SearchWindow.h"
#include "browser/DirList.h"
#include "browser/ListBox.h"
#include "filesystem/FileNames.h"
#include "reading/FolderSource.h"
#include "filesystem/ListingCache.h"
#include "filesystem/PathRules.h"
#include "process/Process.h"
#include "settings/RememberedStore.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr const char *usage = "usage: quorvel_bench [--runs N] [--warmup N] [--found FILE] [--threads N] FOLDER\n";

struct Options
{
    int runs = 3;
    int warmups = 1;
    int threads = -1; // the program's own choice
    QString found;
    QString folder;
};

std::optional<Options> parse(const QStringList &args)
{
    Options options;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == u"--runs" && hasValue)
            options.runs = args[++i].toInt();
        else if (arg == u"--warmup" && hasValue)
            options.warmups = args[++i].toInt();
        else if (arg == u"--found" && hasValue)
            options.found = args[++i];
        else if (arg == u"--threads" && hasValue)
            options.threads = args[++i].toInt();
        else if (options.folder.isEmpty() && !arg.startsWith(u"--"))
            options.folder = arg;
        else
            return std::nullopt;
    }
    if (options.folder.isEmpty() || options.runs < 1 || options.warmups < 0 || options.threads < -1)
        return std::nullopt;
    return options;
}

// The times the window handles its events during a walk, at the walk's
// yields and while it waits for a folder being read: every gap between two
// of them, and the gaps before the first and after the last, is time in
// which the window could not answer.
class YieldClock
{
public:
    YieldClock()
    {
        process::setYieldObserverForTesting([this] {
            mark();
            ++m_yields;
        });
        process::setWaitObserverForTesting([this] {
            mark();
            ++m_waits;
        });
    }
    ~YieldClock()
    {
        process::setYieldObserverForTesting({});
        process::setWaitObserverForTesting({});
    }

    void start()
    {
        m_yields = 0;
        m_waits = 0;
        m_longestGapNs = 0;
        m_longestGapAfter = 0;
        m_clock.start();
        m_last = 0;
    }
    void stop() { mark(); }

    qint64 elapsedNs() const { return m_last; }
    int yields() const { return m_yields; }
    int waits() const { return m_waits; }
    qint64 longestGapNs() const { return m_longestGapNs; }
    // Which gap was the longest: 0 before the first yield or wait, n after
    // the nth.
    int longestGapAfter() const { return m_longestGapAfter; }

private:
    void mark()
    {
        const qint64 now = m_clock.nsecsElapsed();
        if (now - m_last > m_longestGapNs) {
            m_longestGapNs = now - m_last;
            m_longestGapAfter = m_yields + m_waits;
        }
        m_last = now;
    }

    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longestGapNs = 0;
    int m_longestGapAfter = 0;
    int m_yields = 0;
    int m_waits = 0;
};

// Peak resident memory of this process so far, in KiB.
long peakResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').first().toLong();
        }
    }
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Processor time of this process so far, all its threads, in ms: less
// disturbed than wall time by other work on the machine. Kernel time is
// where reading folders shows.
struct ProcessorTime
{
    double userMs = 0;
    double kernelMs = 0;

    // RUSAGE_SELF for the whole process, RUSAGE_THREAD for the calling
    // (interface) thread alone.
    static ProcessorTime now(int who = RUSAGE_SELF)
    {
        rusage usage{};
        ::getrusage(who, &usage);
        const auto ms = [](const timeval &t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
        return {ms(usage.ru_utime), ms(usage.ru_stime)};
    }
    ProcessorTime operator-(const ProcessorTime &earlier) const
    {
        return {userMs - earlier.userMs, kernelMs - earlier.kernelMs};
    }
};

std::vector<QByteArray> foundPaths(const browser::ListBox &results)
{
    std::vector<QByteArray> paths;
    paths.reserve(size_t(results.ListCount()));
    for (int i = 0; i < results.ListCount(); ++i)
        paths.push_back(filesystem::encodeFileName(results.List(i)));
    std::sort(paths.begin(), paths.end());
    return paths;
}

bool writeFound(const QString &fileName, const std::vector<QByteArray> &paths)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (const QByteArray &path : paths) {
        file.write(path);
        file.write("\n", 1);
    }
    return file.flush();
}

template<typename T>
T *control(const SearchWindow &window, const char *name)
{
    T *found = window.findChild<T *>(QLatin1String(name));
    if (!found) {
        std::fprintf(stderr, "quorvel_bench: the window has no %s\n", name);
        std::exit(1);
    }
    return found;
}

void waitUntilExposed(const QWidget &window)
{
    QElapsedTimer waited;
    waited.start();
    while (!(window.windowHandle() && window.windowHandle()->isExposed()) && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace

int main(int argc, char **argv)
{
    process::returnLargeBlocksWhenFreed();
    // A private home, so no remembered value of the user is read or written.
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toLocal8Bit());

    QApplication app(argc, argv);
    const std::optional<Options> options = parse(QCoreApplication::arguments());
    if (!options) {
        std::fputs(usage, stderr);
        return 2;
    }
    const QString folder = filesystem::native_paths::normalised(QDir(options->folder).absolutePath());

    QStringList messages;
    int settingsWrites = 0;
    process::setMessageHandlerForTesting([&](const QString &text, const QString &) { messages << text; });
    process::setEndProgramHandlerForTesting([](int code) {
        std::fprintf(stderr, "quorvel_bench: the search ended the program (%d)\n", code);
        std::_Exit(1);
    });
    settings::setWriteObserverForTesting([&](const QString &, const QString &) { ++settingsWrites; });

    if (options->threads >= 0)
        reading::FolderSource::setReaderLimit(options->threads);
    SearchWindow window;
    auto *txtSearchSpec = control<QLineEdit>(window, "txtSearchSpec");
    auto *dirList = control<browser::DirList>(window, "dirList");
    auto *cmdSearch = control<QPushButton>(window, "cmdSearch");
    auto *lstFoundFiles = control<browser::ListBox>(window, "lstFoundFiles");
    window.show();
    waitUntilExposed(window);
    txtSearchSpec->setText(QStringLiteral("*.m3u"));

    YieldClock clock;
    for (int run = -options->warmups; run < options->runs; ++run) {
        // Every run reads every folder, as a search at start-up does and as
        // find does; a repeated search could otherwise reuse earlier reads.
        filesystem::ListingCache::instance().clear();
        // From the same folder each time: a search the full result list
        // ended leaves the window where it stopped.
        dirList->setPath(folder);
        QCoreApplication::processEvents();
        messages.clear();
        const ProcessorTime processorBefore = ProcessorTime::now();
        const ProcessorTime interfaceBefore = ProcessorTime::now(RUSAGE_THREAD);
        clock.start();
        cmdSearch->click();
        QCoreApplication::processEvents(); // the window catches up with the end
        clock.stop();
        const ProcessorTime processorUsed = ProcessorTime::now() - processorBefore;
        const ProcessorTime interfaceUsed = ProcessorTime::now(RUSAGE_THREAD) - interfaceBefore;
        if (run < 0)
            continue;
        std::printf("run=%d wall_ms=%.1f cpu_ms=%.1f user_ms=%.1f sys_ms=%.1f ui_user_ms=%.1f ui_sys_ms=%.1f yields=%d waits=%d longest_pause_ms=%.1f pause_after_yield=%d found=%d "
                    "messages=%d\n",
                    run + 1, double(clock.elapsedNs()) / 1e6, processorUsed.userMs + processorUsed.kernelMs, processorUsed.userMs,
                    processorUsed.kernelMs, interfaceUsed.userMs, interfaceUsed.kernelMs, clock.yields(), clock.waits(), double(clock.longestGapNs()) / 1e6, clock.longestGapAfter(),
                    lstFoundFiles->ListCount(), int(messages.size()));
    }

    const std::vector<QByteArray> paths = foundPaths(*lstFoundFiles);
    qint64 textBytes = 0;
    for (const QByteArray &path : paths)
        textBytes += path.size();
    std::printf("peak_rss_kib=%ld result_text_bytes=%lld settings_writes=%d\n", peakResidentKiB(),
                static_cast<long long>(textBytes), settingsWrites);
    for (const QString &message : messages)
        std::printf("message: %s\n", qPrintable(message));
    std::fflush(stdout);
    if (!options->found.isEmpty() && !writeFound(options->found, paths)) {
        std::fprintf(stderr, "quorvel_bench: cannot write %s\n", qPrintable(options->found));
        return 1;
    }
    return 0;
}
