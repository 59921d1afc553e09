/*
 * Plays the update site inside the test process. The constructor registers two handlers and then
 * starts listening: /check replies with a status, a stall or a text, and /files/ looks the
 * requested name up in a map. Tests set these replies through short setters while the handlers run
 * on the HTTP server's own threads, so one mutex guards the shared state. Both handlers log the
 * request path, which lets a test prove what was fetched and what was not.
 */
#pragma once
// A local update server for the tests of the update check and the update
// window: one answer to the check, the script files by name.

#include "tests/support/local_http_server.h"

#include <QString>

#include <map>
#include <mutex>
#include <string>
#include <vector>

class UpdateServer {
public:
    UpdateServer() {
        auto& s = m_http.server();
        s.Get("/check", [this](const httplib::Request& request, httplib::Response& response) {
            std::unique_lock guard(m_lock);
            m_requests.push_back(request.path);
            for (const char* name : {"p1", "p2", "p4", "p5"})
                m_params[name] = request.get_param_value(name);
            // A status other than 200 wins over silent(), and silent() wins over the text from
            // answer().
            if (m_checkStatus != 200) {
                response.status = m_checkStatus;
            } else if (m_silent) {
                // Holding m_lock through the stall would block requests() and the setters in the
                // test's own thread.
                guard.unlock();
                m_http.holdUntilReleased();
            } else {
                response.set_content(m_answer, "text/plain");
            }
        });
        s.Get(R"(/files/(.+))",
              [this](const httplib::Request& request, httplib::Response& response) {
                  std::unique_lock guard(m_lock);
                  m_requests.push_back(request.path);
                  if (m_fileDelayMs > 0) {
                      // Copied while the lock is held, as m_fileDelayMs may change once it is
                      // released. The name is looked up after the wait, so a file added meanwhile
                      // is still found.
                      const int delay = m_fileDelayMs;
                      guard.unlock();
                      m_http.holdUntilReleased(std::chrono::milliseconds(delay));
                      guard.lock();
                  }
                  const auto it = m_files.find(request.matches[1]);
                  if (it == m_files.end())
                      response.status = 404;
                  else
                      response.set_content(it->second, "application/octet-stream");
              });
        m_http.start();
    }

    void answer(const std::string& text) {
        std::lock_guard guard(m_lock);
        m_answer = text;
    }
    // The go-ahead answer for the newest version, with the files' address.
    void goAhead(int newest) {
        // answer() takes m_lock itself and std::mutex is not recursive, so goAhead() must not hold
        // it here.
        answer("update\r\n" + std::to_string(newest) + "\r\n" + url("/files/").toStdString() +
               "\r\n6.9.0\r\nfour\r\nfive\r\n12.01.2024\r\n1500 players\r\n");
    }
    void file(const std::string& name, const std::string& text) {
        std::lock_guard guard(m_lock);
        m_files[name] = text;
    }
    void checkStatus(int status) {
        std::lock_guard guard(m_lock);
        m_checkStatus = status;
    }
    void silent() {
        std::lock_guard guard(m_lock);
        m_silent = true;
    }
    // Each file is sent only after this wait.
    void fileDelay(int ms) {
        std::lock_guard guard(m_lock);
        m_fileDelayMs = ms;
    }

    QString url(const QString& path) const { return m_http.url(path); }
    std::vector<std::string> requests() {
        std::lock_guard guard(m_lock);
        return m_requests;
    }
    std::string param(const char* name) {
        std::lock_guard guard(m_lock);
        return m_params[name];
    }

private:
    std::mutex m_lock;
    std::string m_answer;
    std::map<std::string, std::string> m_files;
    std::vector<std::string> m_requests;
    std::map<std::string, std::string> m_params;
    int m_checkStatus = 200;
    bool m_silent = false;
    int m_fileDelayMs = 0;
    LocalHttpServer m_http; // last: stops before the members its handlers use
};

// A script that adds one match and moves the version on.
inline std::string script(int version, const std::string& extra = {}) {
    // script(1201) gives a match row starting with 1201, then extra, then the line that sets
    // ver=1201. Text in extra must end with its own line break, or the version line runs into it.
    return "iga (" + std::to_string(version) + ",2,500,4,\"6-4\",NULL)\r\n" + extra +
           "update version set ver=" + std::to_string(version) + ", dat=#01/10/2024#\r\n";
}
