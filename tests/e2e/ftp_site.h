// An FTP site on a loopback server, set up as a user has it: a site of the
// preferences and, for its password, a host icon in "FTPMountDir:Hosts".
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/dos/namespace.h"
#include "platform/dos_ftpmount/loopback_ftp.h"
#include "platform/icon/icon.h"

namespace e2e {

class LoopbackSite {
  public:
    // Serves served (made here) as login alice; home and system are the
    // session's. Call with ASSERT_NO_FATAL_FAILURE.
    void Start(const std::string& served, const std::string& home, const std::string& system) {
        std::filesystem::create_directories(served);
        ASSERT_TRUE(server_.Start(served)) << "the loopback FTP server did not start";
        port_ = std::to_string(server_.Port());
        std::filesystem::create_directories(home + "/FTPMountDir/Hosts");
        std::filesystem::create_directories(system + "/S");
        std::ofstream(system + "/S/User-Startup", std::ios::app) << "Assign FTPMountDir: Home:FTPMountDir\n";
        WriteHostIcon();
    }
    // The preferences entry with this one site (name, host, user, port,
    // time-out, anonymous, password, remote drawer).
    std::string PreferencesEntry() const {
        return "<key>FTPSites</key><array><array><string>Loopback</string><string>127.0.0.1</string>"
               "<string>alice</string><integer>" +
               port_ +
               "</integer><integer>120</integer><integer>0</integer><string></string><string></string>"
               "</array></array>";
    }
    // The path the program opens for the site.
    std::string Path() const { return "FTPMount:alice@127.0.0.1," + port_; }
    const std::string& Port() const { return port_; }

  private:
    // The password reaches the handler only through the host icon of the login.
    void WriteHostIcon() {
        ASSERT_TRUE(dos::InitNamespace(dos::HostConfigFromEnvironment()));
        std::string host = "HOST=127.0.0.1", port = "PORT=" + port_, user = "USER=alice",
                    password = "PASSWORDCRYPT=secret";
        char* types[] = {host.data(), port.data(), user.data(), password.data(), nullptr};
        icon::DiskObject* obj = icon::NewDiskObject(icon::WBPROJECT);
        obj->do_ToolTypes = types;
        const bool written = icon::PutDiskObject("Home:FTPMountDir/Hosts/Loopback", obj);
        obj->do_ToolTypes = nullptr;
        icon::FreeDiskObject(obj);
        ASSERT_TRUE(written);
    }

    LoopbackFtp server_;
    std::string port_;
};

}  // namespace e2e
