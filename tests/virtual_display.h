#pragma once

// A virtual X server for the tests that start a real program, and the X tools run on it.

#include <QProcess>
#include <QString>
#include <QStringList>

class VirtualDisplay {
  public:
    VirtualDisplay() = default;
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    ~VirtualDisplay() {
        if (xvfb_.state() == QProcess::NotRunning)
            return;
        xvfb_.terminate();
        xvfb_.waitForFinished(5000);
    }

    // Starts Xvfb at 1280 x 1024; returns what went wrong, or nothing.
    QString start() {
        // Xvfb picks a free display itself and writes its number to standard output.
        xvfb_.start("Xvfb",
                    {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        if (!xvfb_.waitForStarted())
            return QStringLiteral("Xvfb did not start");
        for (int waited = 0;
             !xvfb_.canReadLine() && xvfb_.state() == QProcess::Running && waited < 10000;
             waited += 50)
            xvfb_.waitForReadyRead(50);
        if (!xvfb_.canReadLine())
            return QString::fromLocal8Bit(xvfb_.readAllStandardError());
        display_ = ':' + QString::fromLatin1(xvfb_.readLine()).trimmed();
        return {};
    }

    // The test's own environment, for a Qt program or an X tool on this display.
    QProcessEnvironment environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", display_);
        environment.insert("QT_QPA_PLATFORM", "xcb");
        return environment;
    }

    // Runs an X tool on the display and returns its standard output; nothing when it hangs.
    QString run(const QString& tool, const QStringList& arguments) const {
        QProcess process;
        process.setProcessEnvironment(environment());
        process.start(tool, arguments);
        if (!process.waitForFinished(20000)) {
            process.kill();
            process.waitForFinished();
            return {};
        }
        return QString::fromLatin1(process.readAllStandardOutput());
    }

  private:
    QProcess xvfb_;
    QString display_;
};
