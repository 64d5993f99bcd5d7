#pragma once
// A memory store that logs every call as text ("setInt money 5", "hasKey speed"), to check what
// game code reads and writes and in which order. It can also fail its next reads, as a broken
// store would. Thread-safe, for the tests that ask for the instance from many threads.

#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/prefs/memory_pref_store.hpp"

namespace rf::testing {

class RecordingPrefStore : public MemoryPrefStore {
public:
    [[nodiscard]] bool hasKey(std::string_view key) const override {
        record("hasKey", key);
        {
            const std::lock_guard lock(mutex_);
            if (failingReads_ > 0) {
                --failingReads_;
                throw std::runtime_error("the store is broken");
            }
        }
        return MemoryPrefStore::hasKey(key);
    }
    [[nodiscard]] std::optional<std::int32_t> getInt(std::string_view key) const override {
        record("getInt", key);
        return MemoryPrefStore::getInt(key);
    }
    [[nodiscard]] std::optional<float> getFloat(std::string_view key) const override {
        record("getFloat", key);
        return MemoryPrefStore::getFloat(key);
    }
    [[nodiscard]] std::optional<std::string> getString(std::string_view key) const override {
        record("getString", key);
        return MemoryPrefStore::getString(key);
    }
    void setInt(std::string_view key, std::int32_t value) override {
        record("setInt", key, std::to_string(value));
        MemoryPrefStore::setInt(key, value);
    }
    void setFloat(std::string_view key, float value) override {
        record("setFloat", key, std::to_string(value));
        MemoryPrefStore::setFloat(key, value);
    }
    void setString(std::string_view key, std::string_view value) override {
        record("setString", key, std::string(value));
        MemoryPrefStore::setString(key, value);
    }
    void deleteKey(std::string_view key) override {
        record("deleteKey", key);
        MemoryPrefStore::deleteKey(key);
    }
    void deleteAll() override {
        record("deleteAll", "");
        MemoryPrefStore::deleteAll();
    }
    bool commit() override {
        record("commit", "");
        return MemoryPrefStore::commit();
    }

    // Makes the next `count` hasKey calls throw.
    void failNextReads(int count) {
        const std::lock_guard lock(mutex_);
        failingReads_ = count;
    }
    [[nodiscard]] std::vector<std::string> calls() const {
        const std::lock_guard lock(mutex_);
        return calls_;
    }
    // The calls whose text starts with `prefix`.
    [[nodiscard]] std::vector<std::string> calls(std::string_view prefix) const {
        std::vector<std::string> matching;
        for (auto& call : calls()) {
            if (call.starts_with(prefix)) matching.push_back(call);
        }
        return matching;
    }
    void clearCalls() {
        const std::lock_guard lock(mutex_);
        calls_.clear();
    }

private:
    void record(std::string_view op, std::string_view key, const std::string& value = {}) const {
        std::string call = std::string(op) + " " + std::string(key);
        if (!value.empty()) call += " " + value;
        const std::lock_guard lock(mutex_);
        calls_.push_back(std::move(call));
    }

    mutable std::mutex mutex_;
    mutable std::vector<std::string> calls_;
    mutable int failingReads_ = 0;
};

}  // namespace rf::testing
