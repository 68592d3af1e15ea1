#pragma once

#include <string_view>

namespace Platform {

// What the service check found: only Available lets the services be used.
enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableOther };

constexpr std::string_view DependencyStatusName(DependencyStatus status)
{
    switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

} // namespace Platform
