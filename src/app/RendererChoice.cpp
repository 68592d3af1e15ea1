/*
 * Settles the renderer through a series of checks, each of which falls back to software with its
 * own reason, and words the outcome for the log. The probe in the child can send back text only,
 * so it serializes the identity and the parent parses it again.
 */
#include "app/RendererChoice.h"

#include "app/IsolatedCall.h"

namespace {

using Renderer = Engine::SdlWindow::Renderer;

constexpr std::chrono::seconds kProbeTimeout{5};
// The line break closes the marker: an answer of "none\nno driver" is cut after it and leaves "no
// driver" as the reason.
constexpr std::string_view kNoRenderer = "none\n";

} // namespace

RendererChoice RendererChoice::For(std::optional<Renderer> requested)
{
    if (requested)
        return {*requested, "asked for with --renderer"};

    std::string error;
    const auto answer = IsolatedCall::Run(
        [] {
            std::string reason;
            const auto identity = Engine::SdlWindow::ProbeAccelerated(reason);
            return identity ? identity->Serialize() : std::string(kNoRenderer) + reason;
        },
        kProbeTimeout, error);
    if (!answer)
        return {Renderer::Software, "the accelerated renderer could not be tried: " + error};
    if (answer->starts_with(kNoRenderer))
        return {Renderer::Software, answer->substr(kNoRenderer.size())};
    const auto identity = Engine::SdlRendererIdentity::Parse(*answer);
    if (!identity)
        return {Renderer::Software, "the accelerated renderer gave no identity"};
    if (identity->IsSoftwareRasteriser())
        return {Renderer::Software, "the accelerated one rasterises on the CPU: " + identity->Describe()};
    return {Renderer::Accelerated, ""};
}

std::string RendererChoice::Report(const Engine::SdlWindow& window) const
{
    if (window.rendererKind() == Renderer::Software) {
        // The window can end up with software although the accelerated renderer was chosen; its
        // own reason then goes first, as the one kept here would not explain that.
        const std::string& why = window.fallbackReason().empty() ? reason : window.fallbackReason();
        return "Renderer: software (" + why + ")";
    }
    return "Renderer: accelerated (" + window.rendererIdentity().Describe() + (reason.empty() ? "" : "; " + reason) +
           ")";
}
