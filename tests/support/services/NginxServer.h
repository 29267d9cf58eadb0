#pragma once

// A real WebDAV server for tests: nginx with its dav module and basic authentication, listening on a free port of
// 127.0.0.1 and serving a temporary folder. It runs as a child of the test and stops with it, also when the test
// dies. "/dav/" takes GET, PUT and MKCOL for the one user it knows; "/broken/" answers 500 to everything. Over
// https it shows a certificate of its own making, which nobody has signed.

#include "support/engine/PlatformTwins.h"

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace ZorvKel3::Testing {

class NginxServer {
public:
    static constexpr const char* USER = "velloran";
    static constexpr const char* PASSWORD = "pass-word-7";

    enum class Scheme { Http, Https };

    explicit NginxServer(Scheme scheme = Scheme::Http);
    ~NginxServer();
    NginxServer(const NginxServer&) = delete;
    NginxServer& operator=(const NginxServer&) = delete;

    bool Running() const { return m_pid > 0; }
    int Port() const { return m_port; }
    // "http://127.0.0.1:<port>/<path>", or https.
    std::string Url(const std::string& path) const;
    // The folder that "/" serves.
    std::filesystem::path Root() const { return m_folder.Path() / "www"; }
    // A netrc file with these credentials for the server's host.
    std::filesystem::path WriteNetrc(const std::string& password) const;

    // A port on which nothing listens, and one that accepts connections and never answers.
    static int ClosedPort();

private:
    Engine::Testing::TemporaryFolder m_folder;
    Scheme m_scheme;
    int m_port = 0;
    pid_t m_pid = -1;
};

// A socket that listens and never answers: connections complete, and requests go unanswered.
class SilentServer {
public:
    SilentServer();
    ~SilentServer();
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    int Port() const { return m_port; }

private:
    int m_socket = -1;
    int m_port = 0;
};

} // namespace ZorvKel3::Testing
