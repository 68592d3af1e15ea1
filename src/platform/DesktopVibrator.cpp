/*
 * Hands callers asking for a vibrator one that does nothing.
 */
#include "platform/DesktopVibrator.h"

namespace Platform {

std::unique_ptr<IVibrator> IVibrator::ForThisDevice() { return std::make_unique<DesktopVibrator>(); }

} // namespace Platform
