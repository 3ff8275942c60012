/*
 * Connects a socket to a text view and an input line. Arriving bytes are decoded, shown and then
 * checked for an unfinished line, which a scripted answer may complete. Typed and scripted lines
 * take the same way: they are echoed in the view and then sent.
 */
#include "console_window.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QVBoxLayout>
#include <cstdio>
#include <cstdlib>

ConsoleWindow::ConsoleWindow(const ConsoleOptions& options, int streamFd)
    : fd_(streamFd), autoOpen_(options.autoOpen), view_(new QPlainTextEdit(this)), input_(new QLineEdit(this)),
      notifier_(new QSocketNotifier(streamFd, QSocketNotifier::Read, this)) {
    setWindowTitle(options.title);
    setGeometry(options.x, options.y, options.width, options.height);
    view_->setReadOnly(true);
    view_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(view_);
    layout->addWidget(input_);
    QObject::connect(notifier_, &QSocketNotifier::activated, this, [this] { readStream(); });
    QObject::connect(input_, &QLineEdit::returnPressed, this, [this] {
        typed(input_->text());
        input_->clear();
    });
    // Each line break separates two answers, so "yes\n" holds "yes" and an empty line.
    if (const char* answers = std::getenv("ORVANE_CONSOLE_ANSWERS"))
        for (const QString& line : QString::fromUtf8(answers).split(QLatin1Char('\n'))) answers_.push_back(line);
    if (const char* file = std::getenv("ORVANE_CONSOLE_TRANSCRIPT")) transcript_ = file;
    // The class's own show(text) hides the inherited one, hence the qualified call.
    if (!autoOpen_) QWidget::show();
}

void ConsoleWindow::readStream() {
    char buf[4096];
    ssize_t n = ::read(fd_, buf, sizeof buf);
    if (n <= 0) {  // every holder of the stream has closed it
        // A stream at its end stays readable, so the notifier would keep firing until the
        // application quits.
        notifier_->setEnabled(false);
        QApplication::quit();
        return;
    }
    // The decoder keeps an incomplete UTF-8 sequence for the next read, so a character split
    // between two reads comes out whole.
    show(decoder_.decode(QByteArrayView(buf, n)));
    answerPrompt();
}

void ConsoleWindow::closeEvent(QCloseEvent* event) {
    ::shutdown(fd_, SHUT_WR);
    input_->setEnabled(false);
    QWidget::closeEvent(event);
}

void ConsoleWindow::show(const QString& text) {
    if (isHidden()) QWidget::show();
    // Text is inserted at the cursor, which the user may have moved.
    view_->moveCursor(QTextCursor::End);
    view_->insertPlainText(text);
    view_->ensureCursorVisible();
    if (transcript_.empty()) return;
    if (FILE* f = std::fopen(transcript_.c_str(), "a")) {
        QByteArray bytes = text.toUtf8();
        std::fwrite(bytes.data(), 1, static_cast<size_t>(bytes.size()), f);
        std::fclose(f);
    }
}

void ConsoleWindow::typed(const QString& line) {
    // The echo's newline also ends the prompt's line, so answerPrompt waits for the next prompt.
    show(line + QLatin1Char('\n'));
    QByteArray bytes = (line + QLatin1Char('\n')).toUtf8();
    // The program may have closed the stream meanwhile; that is no error here.
    (void)::send(fd_, bytes.data(), static_cast<size_t>(bytes.size()), MSG_NOSIGNAL);
}

void ConsoleWindow::answerPrompt() {
    if (answers_.empty() || view_->toPlainText().endsWith(QLatin1Char('\n'))) return;
    QString line = answers_.front();
    answers_.pop_front();
    input_->setText(line);
    // Runs the handler connected in the constructor, just as the Enter key does.
    Q_EMIT input_->returnPressed();
}
