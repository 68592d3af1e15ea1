#pragma once

#include "engine/Subscription.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

template <class Signature> class ListenerList;

// The listeners of one event or handler chain, in the order they were added.
// One rule while it is being called: a listener added meanwhile waits for the
// next call, a listener removed meanwhile (its subscription ended, its owner
// disabled or destroyed) is not called any more, even in this call.
template <class R, class... Args>
class ListenerList<R(Args...)> {
public:
    using Function = std::function<R(Args...)>;

    ListenerList() = default;
    ListenerList(const ListenerList&) = delete;
    ListenerList& operator=(const ListenerList&) = delete;
    ~ListenerList()
    {
        // An entry held by a call still running must not point back here.
        for (const auto& entry : _entries)
            entry->list = nullptr;
    }

    Subscription Add(Function function)
    {
        auto entry = std::make_shared<Entry>(std::move(function), this);
        _entries.push_back(entry);
        return Subscription(std::weak_ptr<Subscription::Link>(entry));
    }

    std::size_t size() const { return _entries.size() - _dead; }
    bool empty() const { return size() == 0; }

    // Calls every listener that was there when the call began and is still there.
    void CallAll(Args... args)
    {
        ++_calling;
        const std::size_t count = _entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Held for the call: the listener may end itself, or everything.
            const std::shared_ptr<Entry> entry = _entries[i];
            if (entry->live)
                entry->function(args...);
        }
        --_calling;
        Compact();
    }

    // Offers to the most recent listener first, until one answers true; true when one did.
    bool OfferLatestFirst(Args... args)
    {
        ++_calling;
        bool taken = false;
        for (std::size_t i = _entries.size(); i-- > 0 && !taken;) {
            const std::shared_ptr<Entry> entry = _entries[i];
            taken = entry->live && entry->function(args...);
        }
        --_calling;
        Compact();
        return taken;
    }

private:
    struct Entry final : Subscription::Link {
        Entry(Function f, ListenerList* owner) : function(std::move(f)), list(owner) {}
        void Unlink() override
        {
            if (!live)
                return;
            live = false;
            if (list)
                list->Dead();
        }
        bool linked() const override { return live && list; }

        Function function;
        ListenerList* list;
        bool live = true;
    };

    void Dead()
    {
        ++_dead;
        Compact();
    }

    void Compact()
    {
        if (_calling > 0 || _dead == 0)
            return;
        std::erase_if(_entries, [](const std::shared_ptr<Entry>& entry) { return !entry->live; });
        _dead = 0;
    }

    std::vector<std::shared_ptr<Entry>> _entries;
    std::size_t _dead = 0;
    int _calling = 0;
};

} // namespace Engine
