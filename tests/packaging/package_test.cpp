// The program as a user's system gets it: what `cmake --install` puts in place, the Debian package
// CPack makes of it, what lintian says of that package, and the program unpacked from it starting
// under a virtual X server with its window and its icon.

#include "tests/virtual_display.h"

#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include <unistd.h>

namespace {

const QString app_id = QStringLiteral(MORVANE_APP_ID);
const QList<int> icon_sizes = {16, 32, 48, 64, 128, 256};
const QString hicolor_index = QStringLiteral("/usr/share/icons/hicolor/index.theme");

struct Run {
    int exit_code = -1;
    QString output; // standard output and standard error together
};

Run run(const QString& program, const QStringList& arguments, int timeout_ms = 120000) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForFinished(timeout_ms)) {
        process.kill();
        process.waitForFinished();
        return {-1, program + " did not finish"};
    }
    const int code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return {code, QString::fromUtf8(process.readAll())};
}

// Every file under root, as paths relative to it, sorted.
QStringList files_under(const QString& root) {
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(root).relativeFilePath(it.next());
    files.sort();
    return files;
}

// What an install puts below its prefix: the program, its menu entry, metainfo and icons, its
// manual page and the package's documents, and nothing of the tests or benchmarks.
QStringList expected_install() {
    QStringList files = {
        "bin/morvane",
        "share/applications/" + app_id + ".desktop",
        "share/metainfo/" + app_id + ".metainfo.xml",
        "share/mime/packages/" + app_id + ".xml",
        "share/icons/hicolor/scalable/apps/" + app_id + ".svg",
        "share/man/man1/morvane.1.gz",
        "share/doc/morvane/copyright",
        "share/doc/morvane/changelog.gz",
    };
    for (const int size : icon_sizes)
        files << QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(app_id);
    files.sort();
    return files;
}

QString read_text(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString captured(const QString& text, const QString& pattern) {
    return QRegularExpression(pattern, QRegularExpression::MultilineOption).match(text).captured(1);
}

// The images of a _NET_WM_ICON property, as `xprop -notype 32c` prints it: width, height and
// then that many ARGB pixels, again and again. One size may come twice, drawn from a fixed-size
// image and from the scalable one.
QMultiMap<int, QImage> window_icons(const QString& xprop_output) {
    QMultiMap<int, QImage> icons;
    const QStringList numbers = xprop_output.section('=', 1).split(',', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i + 1 < numbers.size();) {
        const int width = numbers[i].trimmed().toInt();
        const int height = numbers[i + 1].trimmed().toInt();
        i += 2;
        if (width <= 0 || height <= 0 || i + qsizetype(width) * height > numbers.size())
            break;
        QImage image(width, height, QImage::Format_ARGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, numbers[i++].trimmed().toUInt());
        icons.insert(width, image);
    }
    return icons;
}

// The largest difference of a channel between two images of one size; colour counts only where
// a pixel is mostly opaque, since the window system rounds it through premultiplied alpha.
int largest_difference(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return 256;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max(largest, std::abs(qAlpha(p) - qAlpha(q)));
            if (qAlpha(p) >= 128)
                largest =
                    std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

} // namespace

class PackageTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    // In this order: each step works on what the one before it made.
    void install_puts_the_program_on_the_menu();
    void package_is_built_with_its_dependencies();
    void lintian_finds_no_error();
    void unpacked_program_shows_its_window_and_icon();

  private:
    QTemporaryDir work_;
    QString package_;
    QString unpacked_;
};

void PackageTest::initTestCase() {
    QStringList missing;
    for (const char* tool :
         {"desktop-file-validate", "appstreamcli", "lintian", "dpkg-deb", "dpkg-shlibdeps", "gzip",
          "Xvfb", "xdotool", "xprop", "update-mime-database"}) {
        if (QStandardPaths::findExecutable(tool).isEmpty())
            missing << tool;
    }
    // Qt finds an icon of the hicolor theme only through the theme's index.
    if (!QFile::exists(QStringLiteral("/usr/share/icons/hicolor/index.theme")))
        missing << QStringLiteral("the hicolor icon theme");
    if (!missing.isEmpty()) {
        const QString why =
            QStringLiteral("missing: %1 (./test installs what scripts/deps.sh lists)")
                .arg(missing.join(", "));
        // As root, ./test has installed everything it lists: a gap is a fault of the list.
        if (geteuid() == 0)
            QFAIL(qPrintable(why));
        QSKIP(qPrintable(why));
    }
    QVERIFY(work_.isValid());
}

void PackageTest::install_puts_the_program_on_the_menu() {
    const QString prefix = work_.filePath("install");
    const Run install = run(CMAKE_COMMAND, {"--install", MORVANE_BUILD_DIR, "--prefix", prefix});
    QVERIFY2(install.exit_code == 0, qPrintable(install.output));
    QCOMPARE(files_under(prefix), expected_install());
    QVERIFY(QFileInfo(prefix + "/bin/morvane").isExecutable());
    for (const int size : icon_sizes) {
        const QImage icon(QStringLiteral("%1/share/icons/hicolor/%2x%2/apps/%3.png")
                              .arg(prefix)
                              .arg(size)
                              .arg(app_id));
        QCOMPARE(icon.size(), QSize(size, size));
    }

    const QString desktop = prefix + "/share/applications/" + app_id + ".desktop";
    const QString metainfo = prefix + "/share/metainfo/" + app_id + ".metainfo.xml";
    const Run desktop_check = run("desktop-file-validate", {desktop});
    QVERIFY2(desktop_check.exit_code == 0 && desktop_check.output.isEmpty(),
             qPrintable(desktop_check.output));
    const Run metainfo_check = run("appstreamcli", {"validate", "--no-net", metainfo});
    QVERIFY2(metainfo_check.exit_code == 0, qPrintable(metainfo_check.output));

    // The three files name one another and the program by the same names.
    const QString entry = read_text(desktop);
    QCOMPARE(captured(entry, "^Exec=(.*)$"), QStringLiteral("morvane %f"));
    QCOMPARE(captured(entry, "^MimeType=(.*)$"), QStringLiteral("application/x-morvane-sheet;"));
    // The sheet file's type, as the desktop's database of types reads it: "*.morvane" is one.
    const QString mime = prefix + "/share/mime";
    const Run database = run("update-mime-database", {mime});
    QVERIFY2(database.exit_code == 0 && !database.output.contains("rror"),
             qPrintable(database.output));
    QVERIFY(read_text(mime + "/globs2").contains("application/x-morvane-sheet:*.morvane"));
    QVERIFY(read_text(mime + "/application/x-morvane-sheet.xml").contains("Morvane 练习卷"));
    QCOMPARE(captured(entry, "^Icon=(.*)$"), app_id);
    const QString component = read_text(metainfo);
    QCOMPARE(captured(component, "<id>(.*)</id>"), app_id);
    QCOMPARE(captured(component, "<launchable type=\"desktop-id\">(.*)</launchable>"),
             app_id + ".desktop");
    QCOMPARE(captured(component, "<release version=\"([^\"]*)\""), QStringLiteral(MORVANE_VERSION));
}

void PackageTest::package_is_built_with_its_dependencies() {
    const QString out = work_.filePath("package");
    const Run cpack = run(CPACK_COMMAND, {"-G", "DEB", "--config",
                                          MORVANE_BUILD_DIR "/CPackConfig.cmake", "-B", out});
    QVERIFY2(cpack.exit_code == 0, qPrintable(cpack.output));
    const Run architecture = run("dpkg", {"--print-architecture"});
    package_ = QStringLiteral("%1/morvane_%2_%3.deb")
                   .arg(out, MORVANE_VERSION, architecture.output.trimmed());
    QVERIFY2(QFile::exists(package_), qPrintable(cpack.output));

    const Run control = run("dpkg-deb", {"--field", package_, "Package", "Version", "Section",
                                         "Depends", "Recommends"});
    QVERIFY2(control.exit_code == 0, qPrintable(control.output));
    qInfo().noquote() << control.output;
    QCOMPARE(captured(control.output, "^Package: (.*)$"), QStringLiteral("morvane"));
    QCOMPARE(captured(control.output, "^Version: (.*)$"), QStringLiteral(MORVANE_VERSION));
    QCOMPARE(captured(control.output, "^Section: (.*)$"), QStringLiteral("education"));
    const QStringList depends =
        captured(control.output, "^Depends: (.*)$").split(QRegularExpression(",\\s*"));
    const QStringList recommends =
        captured(control.output, "^Recommends: (.*)$").split(QRegularExpression(",\\s*"));
    // Named by hand: the fonts, Qt's catalogue, its SVG icon engine, the icon theme's index.
    for (const char* name :
         {"fonts-noto-cjk", "qt6-translations-l10n", "libqt6svg6", "hicolor-icon-theme"})
        QVERIFY2(depends.contains(QString::fromLatin1(name)), name);
    // Found by dpkg-shlibdeps in the program itself.
    for (const char* library : {"libqt6widgets6", "libqt6printsupport6", "libcups2", "libqpdf29"})
        QVERIFY2(
            !depends.filter(QRegularExpression(QStringLiteral("^%1( |$)").arg(library))).isEmpty(),
            library);
    QCOMPARE(recommends, (QStringList{"cups", "printer-driver-cups-pdf"}));
}

void PackageTest::lintian_finds_no_error() {
    QVERIFY2(!package_.isEmpty(), "no package was built");
    const Run lintian = run("lintian", {"--fail-on", "error", package_});
    qInfo().noquote() << lintian.output;
    QVERIFY2(lintian.exit_code == 0, qPrintable(lintian.output));
    QVERIFY2(
        !lintian.output.contains(QRegularExpression("^E: ", QRegularExpression::MultilineOption)),
        qPrintable(lintian.output));
}

void PackageTest::unpacked_program_shows_its_window_and_icon() {
    QVERIFY2(!package_.isEmpty(), "no package was built");
    unpacked_ = work_.filePath("root");
    const Run unpack = run("dpkg-deb", {"-x", package_, unpacked_});
    QVERIFY2(unpack.exit_code == 0, qPrintable(unpack.output));
    QStringList expected_files;
    for (const QString& file : expected_install())
        expected_files << "usr/" + file;
    QCOMPARE(files_under(unpacked_), expected_files);

    VirtualDisplay display;
    const QString failure = display.start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // The program sees the unpacked tree's data and nothing else, so that a package installed on
    // this machine cannot answer for it. The theme's index comes with hicolor-icon-theme, which
    // the package depends on; it is put beside the unpacked icons as that package would be.
    const QString theme = unpacked_ + "/usr/share/icons/hicolor/index.theme";
    QVERIFY2(QFile::copy(hicolor_index, theme),
             qPrintable(hicolor_index + " is missing: is hicolor-icon-theme installed?"));
    QProcess program;
    QProcessEnvironment environment = display.environment();
    environment.insert("XDG_DATA_DIRS", unpacked_ + "/usr/share");
    environment.insert("XDG_DATA_HOME", unpacked_ + "/usr/share");
    program.setProcessEnvironment(environment);
    program.start(unpacked_ + "/usr/bin/morvane", QStringList());
    QVERIFY2(program.waitForStarted(), "the unpacked program did not start");

    const QString window =
        display.run("xdotool", {"search", "--sync", "--onlyvisible", "--name", "^Morvane1\\.3$"})
            .section('\n', 0, 0);
    QVERIFY2(!window.isEmpty(), "the window titled Morvane1.3 did not appear");
    const QMultiMap<int, QImage> icons = window_icons(
        display.run("xprop", {"-id", window, "-len", "4000000", "-notype", "32c", "_NET_WM_ICON"}));
    QVERIFY2(!icons.isEmpty(), "the window has no icon");
    // The window carries every size the theme holds, and the small ones, which a drawing made
    // anew from the SVG would blur differently, are the very images the package installed.
    for (const int size : icon_sizes)
        QVERIFY2(icons.contains(size),
                 qPrintable(QStringLiteral("no icon of %1 pixels").arg(size)));
    for (const int size : {16, 32, 48, 64}) {
        const QImage installed =
            QImage(QStringLiteral("%1/usr/share/icons/hicolor/%2x%2/apps/%3.png")
                       .arg(unpacked_)
                       .arg(size)
                       .arg(app_id))
                .convertToFormat(QImage::Format_ARGB32);
        const QList<QImage> shown = icons.values(size);
        QVERIFY2(
            std::any_of(
                shown.begin(), shown.end(),
                [&](const QImage& icon) { return largest_difference(icon, installed) <= 2; }),
            qPrintable(QStringLiteral("the icon of %1 pixels is not the installed one").arg(size)));
    }

    display.run("xdotool", {"windowfocus", "--sync", window});
    display.run("xdotool", {"key", "Escape"});
    const bool ended = program.waitForFinished(15000);
    if (!ended)
        program.kill();
    QVERIFY2(ended, "Esc did not end the unpacked program");
    QCOMPARE(program.exitCode(), 0);
}

QTEST_GUILESS_MAIN(PackageTest)
#include "package_test.moc"
