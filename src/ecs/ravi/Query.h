#pragma once
#include "ecs/ravi/Injection.h"

#include <functional>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace Ravi::Ecs {

// Thrown by First on a query that matches nothing.
class InvalidOperationError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The untyped side of every query: its filter description, the built filter, its world, and the
// bulk operations. A query declared as a system member is built by the injector on the
// system's world; one constructed with a world is built at once.
class IQuery : public InjectField {
public:
    ecs::FilterDesc& FilterBuilder() { return builder_; }
    ecs::Filter* Filter() const { return filter_; }
    ecs::World* World() const { return world_; }
    bool IsBuilt() const { return filter_ != nullptr; }

    template <class T> void AddComponentForAll() {
        if (!filter_) return;
        auto& pool = world_->GetPool<T>();
        filter_->ForEachEntity([&](ecs::Entity e) { pool.Add(e); });
    }
    template <class T> void SetComponentForAll(const T& value) {
        if (!filter_) return;
        auto& pool = world_->GetPool<T>();
        filter_->ForEachEntity([&](ecs::Entity e) { pool.Set(e, value); });
    }
    template <class T> void RemoveComponentForAll() {
        if (!filter_) return;
        auto& pool = world_->GetPool<T>();
        filter_->ForEachEntity([&](ecs::Entity e) { pool.Remove(e); });
    }
    // Removes every matched entity that is still alive.
    void RemoveAllEntities() {
        if (!filter_) return;
        filter_->ForEachEntity([&](ecs::Entity e) { world_->RemoveEntity(e); });
    }

    // The first entity in enumeration order; throws InvalidOperationError when there is none.
    ecs::Entity First() const;
    // The first entity, or a null entity.
    ecs::Entity FirstOrDefault() const;
    // The entity at a 0-based position of the enumeration; std::out_of_range at or past the
    // end, a null entity for a negative position.
    ecs::Entity GetEntity(int position) const;
    // Number of matched entities as of the last commit.
    int GetLengthSlow() const { return filter_ ? static_cast<int>(filter_->Count()) : 0; }
    bool IsEmpty() const { return !filter_ || filter_->IsEmpty(); }

    bool TryAssign(Injectable*) override { return false; }
    bool Filled() const override { return IsBuilt(); }

protected:
    explicit IQuery(InjectionTarget* owner) : InjectField(owner) {}
    void Bind(ecs::World& world) {
        world_ = &world;
        builder_ = world.Filter();
        Narrow();
        filter_ = builder_.MatchesEverything() ? nullptr : &world.BuildFilter(builder_);
        FetchPools(world);
    }
    void Rebuild() { filter_ = &world_->BuildFilter(builder_); }
    virtual void Narrow() {}
    virtual void FetchPools(ecs::World&) {}

private:
    ecs::FilterDesc builder_;
    ecs::Filter* filter_ = nullptr;
    ecs::World* world_ = nullptr;
};

// Entities that carry every one of Ts..., narrowed further with With/Without. ForEach hands out
// references in type-argument order; writes through them change the stored components.
template <class... Ts> class Query final : public IQuery {
public:
    using ForeachFunction = std::function<void(ecs::Entity, Ts&...)>;

    // A member of a system: built by the injector before the system's awake step.
    explicit Query(InjectionTarget* owner) : IQuery(owner) {}
    // A query made directly on a world.
    explicit Query(ecs::World& world) : IQuery(nullptr) { Bind(world); }

    template <class T> Query& With() {
        FilterBuilder() = FilterBuilder().template With<T>();
        Rebuild();
        return *this;
    }
    template <class T> Query& Without() {
        FilterBuilder() = FilterBuilder().template Without<T>();
        Rebuild();
        return *this;
    }

    template <class F> void ForEach(F&& callback) {
        if constexpr (sizeof...(Ts) == 0) {
            if (Filter()) Filter()->ForEachEntity([&](ecs::Entity e) { callback(e); });
        } else {
            if (!Filter()) return;
            if constexpr (sizeof...(Ts) == 1)
                if (std::get<0>(pools_)->ForEachPacked(*Filter(), callback)) return;
            Filter()->ForEachEntity([&](ecs::Entity e) {
                std::apply([&](auto*... pools) { callback(e, pools->At(e.index)...); }, pools_);
            });
        }
    }

    void CreateIfEmpty(ecs::World& world) override {
        if (!IsBuilt()) Bind(world);
    }

private:
    void Narrow() override { ((FilterBuilder() = FilterBuilder().template With<Ts>()), ...); }
    void FetchPools(ecs::World& world) override {
        pools_ = std::tuple<ecs::Pool<Ts>*...>{&world.GetPool<Ts>()...};
    }

    std::tuple<ecs::Pool<Ts>*...> pools_{};
};

} // namespace Ravi::Ecs
