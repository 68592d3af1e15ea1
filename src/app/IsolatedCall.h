#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

// Runs a function in a child process and hands back the text it returned,
// so that whatever the function loads or starts (a graphics driver with its
// libraries and threads) ends with the child. Call it before the process
// starts threads or opens a display: the child is a plain fork.
class IsolatedCall {
public:
    // nullopt, with the reason in `error`, when the child could not start,
    // died, or did not answer within `timeout` (it is killed then). The
    // child's standard error goes nowhere: what it says is in its answer.
    static std::optional<std::string> Run(const std::function<std::string()>& body, std::chrono::milliseconds timeout,
                                          std::string& error);
};
