#pragma once

#include <string>

namespace Platform {

enum class TaskStatus { Succeeded, Canceled, Faulted };

// How an asynchronous service call ended, and what it answered when it succeeded.
template <class T>
struct TaskAnswer {
    TaskStatus status = TaskStatus::Faulted;
    T result{};
    // Why it did not succeed.
    std::string error;

    bool succeeded() const { return status == TaskStatus::Succeeded; }
};

} // namespace Platform
