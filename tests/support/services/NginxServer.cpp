/*
 * Runs a real nginx on a loopback port out of a folder of its own, for tests that need an HTTP or
 * HTTPS server to talk to. The constructor writes the files and the configuration, forks the
 * server and returns once it accepts connections or has failed; the destructor stops it.
 * ClosedPort and SilentServer cover the opposite cases: a port where nobody listens, and one that
 * connects but never answers.
 */
#include "support/services/NginxServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace ZorvKel3::Testing {

namespace {

// A socket bound to a free port of the loopback address.
int BindLoopback(int& port)
{
    // Close-on-exec keeps the descriptor out of programs started later, which would otherwise hold
    // the port open.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the kernel to choose a free one, which getsockname reads back below. On failure
    // the result is -1 and the caller's port is left as it was; otherwise the caller owns the
    // descriptor.
    address.sin_port = 0;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    socklen_t length = sizeof(address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

bool Accepts(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    // If no socket could be made, connect fails on the bad descriptor and the answer is simply
    // false.
    const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return connected;
}

void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream(path) << text;
}

// A key and a certificate for 127.0.0.1 that no authority signed; false when openssl could not make them.
bool MakeCertificate(const std::filesystem::path& folder)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Its progress dots say nothing a test needs.
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDERR_FILENO);
        const std::string key = (folder / "key.pem").string();
        const std::string certificate = (folder / "cert.pem").string();
        ::execlp("openssl", "openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj",
                 "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key.c_str(), "-out",
                 certificate.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    // A failed fork, an openssl that was killed and a non-zero exit all count as failure; 127 is
    // what the child returns when openssl cannot be started.
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

NginxServer::NginxServer(Scheme scheme) : m_scheme(scheme)
{
    const std::filesystem::path folder = m_folder.Path();
    std::filesystem::create_directories(folder / "www" / "dav");
    std::filesystem::create_directories(folder / "www" / "broken");
    std::filesystem::create_directories(folder / "temp");
    // The doubled braces are fmt's escape, so the line reads user:{PLAIN}password, the form nginx
    // takes for an unhashed password.
    WriteFile(folder / "htpasswd", fmt::format("{}:{{PLAIN}}{}\n", USER, PASSWORD));

    if (scheme == Scheme::Https && !MakeCertificate(folder))
        return;
    // Spliced in right after the port on the listen line, so it starts with " ssl;" and leaves its
    // last semicolon to the template. For plain HTTP it is empty and the line just ends after the
    // port.
    const std::string tls = scheme == Scheme::Https
                                ? fmt::format(" ssl;\n        ssl_certificate {0}/cert.pem;\n        "
                                              "ssl_certificate_key {0}/key.pem",
                                              folder.string())
                                : std::string();

    // Only finds a free port number; the socket must be closed again before nginx can bind the
    // same port.
    const int probe = BindLoopback(m_port);
    if (probe < 0)
        return;
    ::close(probe);

    const std::string temp = (folder / "temp").string();
    // With no daemon and no master process, nginx stays in the forked process, so m_pid is the
    // server itself and signals to it reach it. The temp paths keep it out of system folders that
    // a test user may not write to.
    WriteFile(folder / "nginx.conf", fmt::format(R"(daemon off;
master_process off;
worker_processes 1;
error_log {0}/error.log;
pid {0}/nginx.pid;
events {{ worker_connections 64; }}
http {{
    access_log off;
    client_body_temp_path {1}/body;
    proxy_temp_path {1}/proxy;
    fastcgi_temp_path {1}/fastcgi;
    uwsgi_temp_path {1}/uwsgi;
    scgi_temp_path {1}/scgi;
    client_max_body_size 64m;
    server {{
        listen 127.0.0.1:{2}{3};
        root {0}/www;
        location /dav/ {{
            dav_methods PUT DELETE MKCOL;
            auth_basic "velloran";
            auth_basic_user_file {0}/htpasswd;
        }}
        location /broken/ {{
            return 500;
        }}
    }}
}}
)",
                                                 folder.string(), temp, m_port, tls));

    // Read before the fork: if the test dies before the child has asked for the death signal, that
    // signal never comes, and the child notices by its changed parent.
    const pid_t parent = ::getpid();
    m_pid = ::fork();
    if (m_pid == 0) {
        // The server goes with the test, however the test ends.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent)
            ::_exit(1);
        // A successful exec does not return, so the second one runs only when nginx is not found
        // on the PATH, and 127 ends the child when both fail.
        const std::string config = (folder / "nginx.conf").string();
        const std::string prefix = folder.string() + "/";
        ::execlp("nginx", "nginx", "-p", prefix.c_str(), "-c", config.c_str(), static_cast<char*>(nullptr));
        ::execl("/usr/sbin/nginx", "nginx", "-p", prefix.c_str(), "-c", config.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (m_pid > 0 && !Accepts(m_port)) {
        int status = 0;
        // Without WNOHANG this would block. It returns the pid once the child has exited, for
        // instance over a bad configuration, so the wait ends early instead of lasting the full
        // ten seconds.
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid || std::chrono::steady_clock::now() > end) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, &status, 0);
            // Tells the destructor that there is no server to stop.
            m_pid = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

NginxServer::~NginxServer()
{
    // Waits for the exit as well, so no zombie is left and the server is gone before m_folder is
    // destroyed.
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
    }
}

std::string NginxServer::Url(const std::string& path) const
{
    // The slash is added here, so paths come without one: "dav/a" ends the address in /dav/a.
    return fmt::format("{}://127.0.0.1:{}/{}", m_scheme == Scheme::Https ? "https" : "http", m_port, path);
}

std::filesystem::path NginxServer::WriteNetrc(const std::string& password) const
{
    // The length in the name gives passwords of different lengths separate files: six characters
    // make netrc-6.
    const std::filesystem::path file = m_folder.Path() / fmt::format("netrc-{}", password.size());
    WriteFile(file, fmt::format("machine 127.0.0.1\nlogin {}\npassword {}\n", USER, password));
    return file;
}

int NginxServer::ClosedPort()
{
    int port = 0;
    const int fd = BindLoopback(port);
    if (fd >= 0)
        ::close(fd);
    // The socket was bound but never listened, so connecting to this port is refused. It is 0 when
    // no port could be had.
    return port;
}

SilentServer::SilentServer()
{
    m_socket = BindLoopback(m_port);
    // The kernel completes connections into the backlog without an accept, so a client connects
    // and then waits for a reply that never comes.
    if (m_socket >= 0)
        ::listen(m_socket, 8);
}

SilentServer::~SilentServer()
{
    if (m_socket >= 0)
        ::close(m_socket);
}

} // namespace ZorvKel3::Testing
