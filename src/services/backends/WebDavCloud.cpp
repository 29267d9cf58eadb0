/*
 * Turns each cloud call into an HTTP request, queues it for a single worker thread and posts the
 * outcome back to the main thread. WebDavCloud builds the links and judges the status codes, while
 * HttpWorker knows only transfers: it takes jobs in the order of Submit, runs each through libcurl
 * and hands the response to the job's callback. The queue and the stop flag are shared between the
 * threads under one mutex. Destroying the cloud destroys the worker, which cuts off the running
 * transfer, drops the waiting jobs unanswered and joins the thread.
 */
#include "services/backends/WebDavCloud.h"

#include "engine/platform/MainThread.h"
#include "engine/platform/Settings.h"
#include "framework/core/Log.h"

#include <curl/curl.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>

namespace ZorvKel3 {

// The body is sent only with Put; the other methods ignore it.
struct HttpRequest {
    enum class Method { Get, Put, MakeCollection } method = Method::Get;
    std::string url;
    std::string body;
};

// A 404 or 500 is still a completed transfer, so `transferred` alone does not mean success:
// callers must look at the status too. It stays 0 when no answer came.
struct HttpResponse {
    bool transferred = false; // an answer came; else `error` says why not
    long status = 0;
    std::string body;
    std::string error;
};

// One thread that runs the transfers one after another. Closing stops a running transfer at once.
class HttpWorker {
public:
    using Done = std::function<void(HttpResponse)>;

    HttpWorker(WebDavCloud::Options options) : m_options(std::move(options))
    {
        // Started in the body, when every other member is already built, because Run uses the
        // mutex, the queue and the flag from its first moment.
        m_thread = std::thread([this] { Run(); });
    }
    ~HttpWorker()
    {
        {
            // Set under the mutex, so that the worker cannot test the flag, miss the change and
            // then go to sleep after the wake-up has passed.
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        // The join also waits for a callback that is already running, so no callback outlives the
        // worker.
        m_thread.join();
    }

    // `done` runs on the worker thread; callers post onwards.
    void Submit(HttpRequest request, Done done)
    {
        {
            std::lock_guard lock(m_mutex);
            m_queue.push_back({std::move(request), std::move(done)});
        }
        m_wake.notify_one();
    }

private:
    // One queued request with its callback; Run moves it out of the queue, so it belongs to the
    // worker thread for as long as the transfer takes.
    struct Job {
        HttpRequest request;
        Done done;
    };
    // What the static curl callbacks get as their user pointer. It lives on the stack of Perform,
    // and `toSend` is a view into the request's body, which therefore must stay unchanged until
    // the transfer ends.
    struct Transfer {
        HttpWorker* worker;
        std::string received;
        bool tooLarge = false;
        std::string_view toSend;
    };

    void Run()
    {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(m_mutex);
                // The condition covers both a spurious wake-up and a job submitted before the wait
                // began. Stopping is tested first, so jobs still in the queue are not started.
                m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
                if (m_stopping)
                    return;
                job = std::move(m_queue.front());
                m_queue.pop_front();
            }
            // Runs with the mutex released: Submit need not wait for the network, and Progress
            // locks the same mutex during the transfer, which would deadlock if it were held here.
            HttpResponse response = Perform(job.request);
            // A transfer cut short by closing answers nobody: the game is going.
            {
                std::lock_guard lock(m_mutex);
                if (m_stopping)
                    return;
            }
            // Called without the lock, so a callback may itself submit another request.
            job.done(std::move(response));
        }
    }

    static size_t Receive(char* data, size_t size, size_t count, void* user)
    {
        auto& transfer = *static_cast<Transfer*>(user);
        // Catches answers that do not announce their length, which curl's own size limit cannot
        // refuse beforehand. Exactly 16777216 bytes still pass; one more is refused before it is
        // stored.
        if (transfer.received.size() + size * count > WebDavCloud::MAX_BODY) {
            transfer.tooLarge = true;
            // Taking fewer bytes than offered makes curl abort with a write error; `tooLarge` lets
            // Perform tell this case from a real one.
            return 0;
        }
        transfer.received.append(data, size * count);
        return size * count;
    }

    static size_t Send(char* buffer, size_t size, size_t count, void* user)
    {
        auto& transfer = *static_cast<Transfer*>(user);
        // Sends the body in pieces as large as curl's buffer: with 100000 bytes left and room for
        // 65536, the first call copies 65536, the next 34464, and the one after returns 0, which
        // ends the upload.
        const size_t length = std::min(size * count, transfer.toSend.size());
        std::copy_n(transfer.toSend.data(), length, buffer);
        transfer.toSend.remove_prefix(length);
        return length;
    }

    static int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
    {
        auto& transfer = *static_cast<Transfer*>(user);
        std::lock_guard lock(transfer.worker->m_mutex);
        // Any value but 0 makes curl abort the transfer, which is how closing interrupts a request
        // that is under way.
        return transfer.worker->m_stopping ? 1 : 0;
    }

    HttpResponse Perform(const HttpRequest& request)
    {
        HttpResponse response;
        CURL* curl = curl_easy_init();
        if (!curl) {
            response.error = "the transfer could not be set up";
            return response;
        }
        Transfer transfer{this, {}, false, request.body};
        char errorText[CURL_ERROR_SIZE] = {};
        const long timeout = static_cast<long>(m_options.timeout.count());

        curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        // A redirect comes back as an ordinary 3xx answer, which Succeeded turns down.
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        // Keeps curl from using signals for its timeouts, which would be unsafe in a program with
        // several threads.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        // This limit covers the whole transfer, connecting included, so the connection limit below
        // adds no further time.
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeout);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeout);
        // Optional means that a user name and password in the link win over the netrc file, and
        // that a missing file is no error.
        curl_easy_setopt(curl, CURLOPT_NETRC, static_cast<long>(CURL_NETRC_OPTIONAL));
        if (!m_options.netrc.empty())
            curl_easy_setopt(curl, CURLOPT_NETRC_FILE, m_options.netrc.c_str());
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(WebDavCloud::MAX_BODY));
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &HttpWorker::Receive);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
        // Curl calls the progress function only when this is off; without it, closing would have
        // to wait for the transfer to end or time out.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &HttpWorker::Progress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
        curl_easy_setopt(curl, CURLOPT_USERAGENT, "Velloran");

        curl_slist* headers = nullptr;
        switch (request.method) {
        case HttpRequest::Method::Get:
            break;
        case HttpRequest::Method::Put:
            // Upload mode makes curl send a PUT, reading the body through Send; the size is given
            // below so that the request carries a length.
            curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
            curl_easy_setopt(curl, CURLOPT_READFUNCTION, &HttpWorker::Send);
            curl_easy_setopt(curl, CURLOPT_READDATA, &transfer);
            curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            headers = curl_slist_append(headers, "Content-Type: application/json");
            // Some servers answer a first "Expect: 100-continue" slowly; the body is small.
            headers = curl_slist_append(headers, "Expect:");
            curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
            break;
        case HttpRequest::Method::MakeCollection:
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "MKCOL");
            break;
        }

        const CURLcode code = curl_easy_perform(curl);
        if (code == CURLE_OK) {
            // Curl reports success for any complete HTTP answer, whatever its status, since it is
            // not told to fail on error codes.
            response.transferred = true;
            curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
            response.body = std::move(transfer.received);
        } else if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            response.error = fmt::format("the answer is larger than {} bytes", WebDavCloud::MAX_BODY);
        } else {
            // curl's texts name the host and the failure, never the credentials.
            response.error = errorText[0] ? errorText : curl_easy_strerror(code);
        }
        // Curl does not copy the header list, so it is freed only after the transfer.
        curl_slist_free_all(headers);
        curl_easy_cleanup(curl);
        return response;
    }

    WebDavCloud::Options m_options;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_queue;
    bool m_stopping = false;
    std::thread m_thread;
};

namespace {

bool Succeeded(long status)
{
    return status >= 200 && status < 300;
}

// Meant for an answer that has already been judged a failure: a 200 would be described as an error
// as well.
std::string Describe(const HttpResponse& response)
{
    if (!response.transferred)
        return response.error;
    if (response.status == 401 || response.status == 403)
        return fmt::format("the server refused the credentials (HTTP {})", response.status);
    return fmt::format("the server answered HTTP {}", response.status);
}

// Hands the answer from the worker thread to the main thread.
template <class Answer>
HttpWorker::Done OnMainThread(Answer answer)
{
    // The answer is moved out on the first call, so each wrapped callback can run only once; the
    // worker calls a job's callback at most once.
    return [answer = std::move(answer)](HttpResponse response) mutable {
        Engine::MainThread::Post(
            [answer = std::move(answer), response = std::move(response)]() mutable { answer(std::move(response)); });
    };
}

} // namespace

WebDavCloud::Options WebDavCloud::Options::FromSettings(const Engine::Settings& settings)
{
    Options options;
    options.url = settings.cloudUrl;
    options.netrc = settings.netrc;
    // The setting goes first, then a non-empty NETRC variable; if both are missing the path stays
    // empty and Perform leaves curl its default.
    if (options.netrc.empty()) {
        if (const char* fromEnvironment = std::getenv("NETRC"); fromEnvironment && *fromEnvironment)
            options.netrc = fromEnvironment;
    }
    return options;
}

WebDavCloud::WebDavCloud(Options options) : m_options(std::move(options))
{
    // The links are made by plain joining, so the slash must be there. An empty link stays empty,
    // and CheckDependencies then reports it as invalid.
    if (!m_options.url.empty() && m_options.url.back() != '/')
        m_options.url += '/';
    // A function-local static runs the global set-up once, before any worker exists. If it fails,
    // m_worker stays null and each call answers with a failure instead of a transfer.
    static const bool curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (curlReady)
        m_worker = std::make_unique<HttpWorker>(m_options);
}

// Defined here because the unique_ptr needs the complete HttpWorker to delete it, and the header
// only declares that class.
WebDavCloud::~WebDavCloud() = default;

// Looks at the worker and the form of the link only; no request is sent, so Available does not
// mean that the server answers.
void WebDavCloud::CheckDependencies(std::function<void(DependencyStatus)> answer)
{
    const std::string_view url = m_options.url;
    const bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    DependencyStatus status = DependencyStatus::Available;
    if (!m_worker) {
        status = DependencyStatus::UnavailableOther;
    } else if (!web) {
        Log::Error(fmt::format("The cloud link {} is neither http nor https.", Redacted(url)));
        status = DependencyStatus::UnavailableInvalid;
    }
    Engine::MainThread::Post([answer = std::move(answer), status] { answer(status); });
}

std::string WebDavCloud::PercentEncode(std::string_view text)
{
    std::string encoded;
    for (const char c : text) {
        // The unsigned byte keeps UTF-8 text right: "é" is the bytes C3 A9 and becomes "%C3%A9",
        // where a signed char would format as a negative number. A dot and a slash are encoded
        // too, so "a.b/c" becomes "a%2Eb%2Fc".
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
            byte == '-' || byte == '_')
            encoded += c;
        else
            encoded += fmt::format("%{:02X}", byte);
    }
    return encoded;
}

std::string WebDavCloud::UserUrl(std::string_view userId) const
{
    return fmt::format("{}{}/{}", m_options.url, USERS, PercentEncode(userId));
}

std::string WebDavCloud::Redacted(std::string_view url)
{
    const size_t scheme = url.find("://");
    if (scheme == std::string_view::npos)
        return std::string(url);
    const size_t hostStart = scheme + 3;
    const size_t pathStart = url.find('/', hostStart);
    const size_t at = url.substr(0, pathStart).rfind('@');
    if (at == std::string_view::npos || at < hostStart)
        return std::string(url);
    return fmt::format("{}{}", url.substr(0, hostStart), url.substr(at + 1));
}

void WebDavCloud::ReadUser(std::string userId, std::function<void(ReadOutcome)> answer)
{
    if (!m_worker || userId.empty()) {
        // Even a failure known at once goes through the queue, so an answer never runs inside the
        // call that asked for it.
        Engine::MainThread::Post([answer = std::move(answer)] { answer({TaskState::Faulted, "no cloud", false, {}}); });
        return;
    }
    m_worker->Submit({HttpRequest::Method::Get, UserUrl(userId), {}},
                     OnMainThread([answer = std::move(answer)](HttpResponse response) {
                         ReadOutcome outcome;
                         // No record yet is a valid answer, not a fault: the read completes with
                         // `exists` false, so callers can tell a new user from an unreachable
                         // server.
                         if (response.transferred && response.status == 404) {
                             outcome.state = TaskState::Completed;
                         } else if (response.transferred && Succeeded(response.status)) {
                             outcome.state = TaskState::Completed;
                             outcome.exists = true;
                             outcome.value = std::move(response.body);
                         } else {
                             outcome.fault = Describe(response);
                         }
                         answer(std::move(outcome));
                     }));
}

void WebDavCloud::WriteUser(std::string userId, std::string json, std::function<void(WriteOutcome)> answer)
{
    if (!m_worker || userId.empty()) {
        Engine::MainThread::Post([answer = std::move(answer)] { answer({false, "no cloud"}); });
        return;
    }
    // Not every server makes a missing folder for a PUT, so the first write makes it; a folder that is there
    // already is refused harmlessly.
    if (!m_usersFolderMade) {
        // Queued ahead of the PUT, and the worker keeps that order, so the folder is tried first.
        // The PUT follows whatever comes of this request.
        m_worker->Submit({HttpRequest::Method::MakeCollection, fmt::format("{}{}/", m_options.url, USERS), {}},
                         OnMainThread([this, lifetime = Lifetime()](HttpResponse response) {
                             // The lifetime is tested before `this` is touched, since the cloud
                             // may be gone when the posted answer runs. A failed transfer or
                             // refused credentials leave the flag false, so the next write tries
                             // again.
                             if (!lifetime.expired() && response.transferred && response.status != 401 &&
                                 response.status != 403)
                                 m_usersFolderMade = true;
                         }));
    }
    m_worker->Submit({HttpRequest::Method::Put, UserUrl(userId), std::move(json)},
                     OnMainThread([answer = std::move(answer)](HttpResponse response) {
                         const bool ok = response.transferred && Succeeded(response.status);
                         answer({ok, ok ? std::string() : Describe(response)});
                     }));
}

void WebDavCloud::FetchConfigValues(std::function<void(std::optional<std::map<std::string, std::string>>)> answer)
{
    if (!m_worker) {
        Engine::MainThread::Post([answer = std::move(answer)] { answer(std::nullopt); });
        return;
    }
    m_worker->Submit({HttpRequest::Method::Get, m_options.url + CONFIG_FILE, {}},
                     OnMainThread([answer = std::move(answer)](HttpResponse response) {
                         std::optional<std::map<std::string, std::string>> values;
                         // A missing file means a configuration without values and gives an empty
                         // map; a failed read or unusable JSON gives no map at all.
                         if (response.transferred && response.status == 404) {
                             values.emplace();
                         } else if (response.transferred && Succeeded(response.status)) {
                             // With exceptions turned off, broken JSON yields a discarded value,
                             // which is no object and so ends in the error line below.
                             const nlohmann::json parsed = nlohmann::json::parse(response.body, nullptr, false);
                             if (parsed.is_object()) {
                                 values.emplace();
                                 for (const auto& [key, value] : parsed.items()) {
                                     // Other types are skipped without a message: {"a": "1", "b":
                                     // 2} gives only "a".
                                     if (value.is_string())
                                         (*values)[key] = value.get<std::string>();
                                 }
                             } else {
                                 Log::Error("The cloud's remote configuration is not a JSON object.");
                             }
                         } else {
                             Log::Error("The cloud's remote configuration could not be read: " + Describe(response));
                         }
                         answer(std::move(values));
                     }));
}

} // namespace ZorvKel3
