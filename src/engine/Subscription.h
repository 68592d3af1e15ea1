#pragma once

#include <memory>

namespace Engine {

// The listener's end of one subscription (an event listener, a key handler, a
// reactive observer). It ends when this object is destroyed or disposed;
// moving hands it on. Once the source is gone it is inert.
class [[nodiscard]] Subscription {
public:
    // What the source keeps for one listener.
    class Link {
    public:
        virtual ~Link() = default;
        // Stops the listener from being called again; safe from inside its own call.
        virtual void Unlink() = 0;
        virtual bool linked() const = 0;
    };

    Subscription() = default;
    explicit Subscription(std::weak_ptr<Link> link) : _link(std::move(link)) {}
    ~Subscription() { Dispose(); }
    Subscription(Subscription&& other) noexcept : _link(std::move(other._link)) { other._link.reset(); }
    Subscription& operator=(Subscription&& other) noexcept
    {
        if (this != &other) {
            Dispose();
            _link = std::move(other._link);
            other._link.reset();
        }
        return *this;
    }
    // A copy listens to nothing: a component copied from another makes its own subscriptions.
    Subscription(const Subscription&) {}
    Subscription& operator=(const Subscription&) = delete;

    // Ends the subscription now; nothing happens when it has ended already.
    void Dispose()
    {
        if (const std::shared_ptr<Link> link = _link.lock())
            link->Unlink();
        _link.reset();
    }

    // Still listening: neither disposed nor ended by its source.
    bool active() const
    {
        const std::shared_ptr<Link> link = _link.lock();
        return link && link->linked();
    }

private:
    std::weak_ptr<Link> _link;
};

} // namespace Engine
