#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "Runtime/Core/Utilities/Exception.h"

namespace Orvane::Platform::Wallet::Metagame {

template <class T>
class IObserver {
public:
    virtual ~IObserver() = default;
    virtual void Update(T& subject) = 0;
};

template <class T>
class IObservable {
public:
    virtual ~IObservable() = default;
    virtual void Attach(std::shared_ptr<IObserver<T>> observer) = 0;
    virtual void Detach(const std::shared_ptr<IObserver<T>>& observer) = 0;
    virtual void DetachAll() = 0;
    virtual void Notify() = 0;
};

// Tells its observers, in attachment order, that it changed. A class deriving from it must also be
// a T: each observer gets the object itself. An observer attached twice is told twice.
template <class T>
class Observable : public IObservable<T> {
public:
    // A null observer is not kept.
    void Attach(std::shared_ptr<IObserver<T>> observer) override {
        if (!observer) return;
        observers.push_back(std::move(observer));
        ++version;
    }
    // Removes the first attachment of the observer, if any.
    void Detach(const std::shared_ptr<IObserver<T>>& observer) override {
        const auto it = std::find(observers.begin(), observers.end(), observer);
        if (it == observers.end()) return;
        observers.erase(it);
        ++version;
    }
    void DetachAll() override {
        observers.clear();
        ++version;
    }
    // An observer that changes the list from its `Update` stops the walk once it returns: the
    // remaining observers are not told and the caller gets an `InvalidOperationException`.
    void Notify() override {
        T& subject = dynamic_cast<T&>(*this);
        const std::uint64_t walked = version;
        for (std::size_t i = 0; i < observers.size(); ++i) {
            const std::shared_ptr<IObserver<T>> observer = observers[i];  // the list may change under it
            observer->Update(subject);
            if (version != walked) {
                throw InvalidOperationException("Collection was modified; enumeration operation may not execute.");
            }
        }
    }

protected:
    const std::vector<std::shared_ptr<IObserver<T>>>& Observers() const { return observers; }

private:
    std::vector<std::shared_ptr<IObserver<T>>> observers;
    std::uint64_t version = 0;  // changes with every change of the list
};

}  // namespace Orvane::Platform::Wallet::Metagame
