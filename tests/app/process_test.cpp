#include "document/sheet_file.h"
#include "tests/virtual_display.h"

#include <QFile>
#include <QTemporaryDir>

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

// The real program under a virtual X server: it opens centred, and Esc ends it with exit code 0.
class ProcessTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void escape_ends_the_program_with_0();
    void a_sheet_file_named_on_the_command_line_opens();

  private:
    QString run_xdotool(const QStringList& arguments) { return display_.run("xdotool", arguments); }

    VirtualDisplay display_;
};

void ProcessTest::initTestCase() {
    for (const char* tool : {"Xvfb", "xdotool"}) {
        if (QStandardPaths::findExecutable(tool).isEmpty())
            QSKIP(qPrintable(QStringLiteral("%1 is not installed (scripts/deps.sh lists it); "
                                            "the real program cannot be started on a display")
                                 .arg(tool)));
    }
    const QString failure = display_.start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void ProcessTest::escape_ends_the_program_with_0() {
    QProcess program;
    program.setProcessEnvironment(display_.environment());
    program.start(MORVANE_PROGRAM, QStringList());
    QVERIFY2(program.waitForStarted(), MORVANE_PROGRAM);

    const QString window =
        run_xdotool({"search", "--sync", "--onlyvisible", "--name", "^Morvane1\\.3$"})
            .section('\n', 0, 0);
    QVERIFY2(!window.isEmpty(), "the window did not appear");
    // No window manager runs here, so there is no frame: the client sits where the frame would.
    // The menu bar makes the window taller than the client area's 536 pixels, and it stays
    // centred.
    const QString geometry = run_xdotool({"getwindowgeometry", "--shell", window});
    const int height = QRegularExpression("HEIGHT=(\\d+)\n").match(geometry).captured(1).toInt();
    QVERIFY2(geometry.contains("WIDTH=961\n") && height > 536 && height < 536 + 60,
             qPrintable(geometry));
    QVERIFY2(geometry.contains(QStringLiteral("X=%1\n").arg((1280 - 967) / 2)) &&
                 geometry.contains(QStringLiteral("Y=%1\n").arg((1024 - 568 - (height - 536)) / 2)),
             qPrintable(geometry));
    QCOMPARE(program.state(), QProcess::Running);

    run_xdotool({"windowfocus", "--sync", window});
    run_xdotool({"key", "Escape"});
    const bool ended = program.waitForFinished(15000);
    if (!ended)
        program.kill();
    QVERIFY2(ended, "Esc did not end the program");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    // What the program said before a non-zero end (a sanitizer's report, say) goes to the log.
    if (program.exitCode() != 0)
        qWarning("%s", program.readAllStandardError().constData());
    QCOMPARE(program.exitCode(), 0);
}

// As a file manager starts it for a double-clicked sheet: the window names the file, and shows its
// sheet.
void ProcessTest::a_sheet_file_named_on_the_command_line_opens() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("周一的卷子.morvane"));
    SavedSheet saved;
    saved.recipe.paper.title = QStringLiteral("命令行");
    saved.sheet.title = saved.recipe.paper.title;
    saved.sheet.rows = SheetRows(SheetLayout{}, 1);
    saved.sheet.questions = QStringList{QStringLiteral("3+4=")};
    saved.sheet.answers.resize(1);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(write_sheet_file(saved));
    file.close();

    QProcess program;
    program.setProcessEnvironment(display_.environment());
    program.start(MORVANE_PROGRAM, {path});
    QVERIFY2(program.waitForStarted(), MORVANE_PROGRAM);
    const QString window = run_xdotool({"search", "--sync", "--onlyvisible", "--name",
                                        "^周一的卷子\\.morvane - Morvane1\\.3$"})
                               .section('\n', 0, 0);
    QVERIFY2(!window.isEmpty(), "the window did not name the file");
    run_xdotool({"windowfocus", "--sync", window});
    run_xdotool({"key", "Escape"});
    const bool ended = program.waitForFinished(15000);
    if (!ended)
        program.kill();
    QVERIFY(ended);
    QCOMPARE(program.exitCode(), 0);
}

QTEST_GUILESS_MAIN(ProcessTest)
#include "process_test.moc"
