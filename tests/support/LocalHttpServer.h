#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

// An HTTP (or, given a certificate and its key, HTTPS) server on 127.0.0.1 at a
// port the system picks, serving on its own threads. A Hold handler keeps its
// request waiting until Release, or until the server is torn down, which
// releases it first.
class LocalHttpServer {
public:
    LocalHttpServer() : _server(std::make_unique<httplib::Server>()) {}
    LocalHttpServer(const std::string& certificateFile, const std::string& keyFile)
        : _server(std::make_unique<httplib::SSLServer>(certificateFile.c_str(), keyFile.c_str()))
    {
        if (!_server->is_valid())
            throw std::runtime_error("the HTTPS server cannot use " + certificateFile);
    }

    ~LocalHttpServer()
    {
        Release();
        _server->stop();
        if (_thread.joinable())
            _thread.join();
    }

    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    httplib::Server& server() { return *_server; }

    // A handler that keeps the request waiting until Release or the server's end.
    // Then, once released, `then` answers.
    httplib::Server::Handler Hold(httplib::Server::Handler then = {})
    {
        return [this, then](const httplib::Request& request, httplib::Response& response) {
            {
                std::unique_lock lock(_mutex);
                ++_held;
                _release.wait(lock, [this] { return _released; });
            }
            if (then)
                then(request, response);
        };
    }

    // Lets held requests (and later ones) go on to their handlers' end.
    void Release()
    {
        {
            std::lock_guard lock(_mutex);
            _released = true;
        }
        _release.notify_all();
    }

    // How many requests have reached a Hold handler.
    int held()
    {
        std::lock_guard lock(_mutex);
        return _held;
    }

    // Binds and starts serving; call after the handlers are in place.
    void Start()
    {
        _port = _server->bind_to_any_port("127.0.0.1");
        if (_port <= 0)
            throw std::runtime_error("cannot bind a loopback HTTP port");
        _thread = std::thread([this] { _server->listen_after_bind(); });
        // Stopping a server that has not begun to listen does nothing, and it would then listen for good.
        while (!_server->is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    int port() const { return _port; }
    std::string Url(const std::string& path) const
    {
        const bool secure = dynamic_cast<const httplib::SSLServer*>(_server.get()) != nullptr;
        return std::string(secure ? "https" : "http") + "://127.0.0.1:" + std::to_string(_port) + path;
    }

private:
    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    int _port = 0;
    std::mutex _mutex;
    std::condition_variable _release;
    bool _released = false;
    int _held = 0;
};
