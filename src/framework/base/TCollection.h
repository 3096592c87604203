#pragma once
// An ordered list of owned items that grows by a fixed step up to the
// framework's limit of 16,380 items. Going past the limit, or reading outside
// the list, is reported through the Error hook and the result (false or
// null); it never touches memory it should not.
//
// FreeItem is called for every item when the collection is destroyed. C++
// stops dispatching to a derived class once the base destructor runs, so a
// class that overrides FreeItem calls FreeAll() in its own destructor.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

constexpr int maxCollectionSize = 16380;

enum class CollectionError { indexError, overflow };

template <typename T>
class TCollection {
public:
    explicit TCollection(int aLimit = 0, int aDelta = 16) : delta(aDelta) { SetLimit(aLimit); }
    virtual ~TCollection() { FreeAll(); }
    TCollection(const TCollection&) = delete;
    TCollection& operator=(const TCollection&) = delete;

    int count() const { return static_cast<int>(items_.size()); }
    int limit() const { return limit_; }
    int delta;  // growth step; 0 means a fixed size

    // The item at index (it may be null); null and an index error outside.
    T* At(int index) {
        if (!inRange(index)) {
            Error(CollectionError::indexError, index);
            return nullptr;
        }
        return items_[static_cast<std::size_t>(index)].get();
    }

    // Appends; false (after an overflow error) when the list is full. The
    // item is then freed like any other.
    bool Insert(std::unique_ptr<T> item) { return AtInsert(count(), std::move(item)); }

    bool AtInsert(int index, std::unique_ptr<T> item) {
        if (index < 0 || index > count()) {
            Error(CollectionError::indexError, index);
            FreeItem(std::move(item));
            return false;
        }
        if (count() == limit_) {
            if (delta <= 0 || limit_ >= maxCollectionSize) {
                Error(CollectionError::overflow, index);
                FreeItem(std::move(item));
                return false;
            }
            // The logical limit grows by the delta; the storage grows as a
            // vector does, so filling a large list stays linear.
            limit_ = std::min(limit_ + delta, maxCollectionSize);
        }
        items_.insert(items_.begin() + index, std::move(item));
        return true;
    }

    // Takes the item out without freeing it.
    std::unique_ptr<T> AtDelete(int index) {
        if (!inRange(index)) {
            Error(CollectionError::indexError, index);
            return nullptr;
        }
        auto it = items_.begin() + index;
        std::unique_ptr<T> item = std::move(*it);
        items_.erase(it);
        return item;
    }

    void AtFree(int index) {
        if (!inRange(index)) {
            Error(CollectionError::indexError, index);
            return;
        }
        FreeItem(AtDelete(index));
    }

    // Frees every item, last first, and leaves the list empty.
    void FreeAll() {
        while (!items_.empty()) {
            std::unique_ptr<T> item = std::move(items_.back());
            items_.pop_back();
            FreeItem(std::move(item));
        }
    }

    int IndexOf(const T* item) const {
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (items_[i].get() == item) return static_cast<int>(i);
        return -1;
    }

    // Room for aLimit items, kept between the count and the framework's limit.
    void SetLimit(int aLimit) {
        limit_ = std::clamp(aLimit, count(), maxCollectionSize);
        items_.reserve(static_cast<std::size_t>(limit_));
    }

    template <typename F>
    void ForEach(F&& action) {
        for (auto& item : items_) action(item.get());
    }

    template <typename F>
    T* FirstThat(F&& test) {
        for (auto& item : items_)
            if (test(item.get())) return item.get();
        return nullptr;
    }

protected:
    // Disposes of one item; the default simply destroys it.
    virtual void FreeItem(std::unique_ptr<T> item) { item.reset(); }
    // Told of a bad index or a full list; the default says nothing, the
    // failing call's result tells the caller.
    virtual void Error(CollectionError code, int info) {
        (void)code;
        (void)info;
    }

private:
    bool inRange(int index) const { return index >= 0 && index < count(); }

    std::vector<std::unique_ptr<T>> items_;
    int limit_ = 0;
};
