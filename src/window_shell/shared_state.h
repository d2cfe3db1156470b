#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <typeindex>

namespace qwk {

/// At most one value of each type, for any thread to read. A value never changes, and stays as long as the store.
class SharedState {
public:
    /// If a value of this type is there already, that one stays.
    template <class T>
    const T& store(T value) {
        auto stored = std::make_shared<const T>(std::move(value));
        const std::scoped_lock lock(mutex_);
        return *static_cast<const T*>(values_.try_emplace(typeid(T), std::move(stored)).first->second.get());
    }

    template <class T>
    const T* find() const {
        const std::scoped_lock lock(mutex_);
        const auto stored = values_.find(typeid(T));
        return stored == values_.end() ? nullptr : static_cast<const T*>(stored->second.get());
    }

    /// A value that is known to have been stored.
    template <class T>
    const T& read() const {
        const std::scoped_lock lock(mutex_);
        return *static_cast<const T*>(values_.at(typeid(T)).get());
    }

private:
    mutable std::mutex mutex_;
    std::map<std::type_index, std::shared_ptr<const void>> values_;
};

} // namespace qwk
