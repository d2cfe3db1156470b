#pragma once

#include "base/result.h"

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>

namespace qwk {

using ResourceId = std::uint32_t;

/// What commands have handed to a page, by number. The page's hold is one reference among others: a menu that is on
/// show outlives its number.
class ResourceTable {
public:
    template <class T>
    ResourceId add(std::shared_ptr<T> resource) {
        resources_.emplace(++last_id_, std::move(resource));
        return last_id_;
    }

    /// `kind` is what the error calls a T, such as "an image".
    template <class T>
    Result<std::shared_ptr<T>> get(ResourceId id, std::string_view kind) const {
        const auto entry = resources_.find(id);
        if (entry == resources_.end())
            return unknown(id);
        if (const auto* const resource = std::any_cast<std::shared_ptr<T>>(&entry->second))
            return *resource;
        return fail("resource {} is not {}", id, kind);
    }

    Result<> release(ResourceId id) {
        if (resources_.erase(id) == 0)
            return unknown(id);
        return {};
    }

private:
    static std::unexpected<std::string> unknown(ResourceId id) {
        return fail("resource {} is unknown or released", id);
    }

    /// Shared by all tables, so that a number kept from an earlier page names nothing.
    inline static ResourceId last_id_ = 0;
    std::map<ResourceId, std::any> resources_;
};

} // namespace qwk
