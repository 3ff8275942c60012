// The console window: shows what arrives on the stream as it comes and
// sends each line the user types. With AUTO it appears with the first
// output. Closing it ends the input (a reader gets the end of the stream,
// so nothing waits on a window that is gone); output still arriving shows
// it again. It ends when the stream's other end is closed.
//
// Scripted (tests): ORVANE_CONSOLE_ANSWERS holds lines separated by "\n";
// one is typed whenever the output stops in the middle of a line (a prompt).
// ORVANE_CONSOLE_TRANSCRIPT names a file that receives everything shown.
#pragma once

#include <QPlainTextEdit>
#include <QLineEdit>
#include <QSocketNotifier>
#include <QStringDecoder>
#include <QWidget>

#include <deque>
#include <string>

struct ConsoleOptions {
    int x = 0, y = 0, width = 640, height = 200;
    QString title = QStringLiteral("Console");
    bool autoOpen = false;
};

class ConsoleWindow : public QWidget {
public:
    ConsoleWindow(const ConsoleOptions& options, int streamFd);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void readStream();
    void show(const QString& text);
    void typed(const QString& line);
    void answerPrompt();

    int fd_;
    bool autoOpen_;
    QPlainTextEdit* view_;
    QLineEdit* input_;
    QSocketNotifier* notifier_;
    QStringDecoder decoder_{QStringDecoder::Utf8};
    std::deque<QString> answers_;
    std::string transcript_;
};
