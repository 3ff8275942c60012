// A loopback FTP server (Debian's pyftpdlib) serving a temporary drawer,
// started for one test on 127.0.0.1 at a free port.
#pragma once

#include <sys/types.h>

#include <string>

class LoopbackFtp {
public:
    // The Python that has pyftpdlib; empty when none has.
    static std::string Python();
    // Serves root; rate > 0 throttles transfers to that many bytes a second.
    // With commandLog, every command the server gets is written there,
    // one a line. false when the server did not come up.
    bool Start(const std::string& root, int rate = 0, const std::string& commandLog = "");
    void Pause();   // the server stops answering (SIGSTOP)
    void Stop();
    ~LoopbackFtp() { Stop(); }
    int Port() const { return port_; }

private:
    pid_t pid_ = -1;
    int port_ = 0;
};
