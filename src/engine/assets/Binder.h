#pragma once

// The binder ties a template's element to the component made from it. A component's Bind declares, in one list,
// what the template may set:
//
//     void UIPause::Bind(Binder& binder)
//     {
//         UILayer::Bind(binder);
//         binder.Field("duration", m_duration);             // an attribute: duration="0.5"
//         binder.Ref("soundToggle", m_soundToggle);         // the object of the instance with id="soundToggle"
//         binder.Handler("OnHome", &UIPause::OnHome);       // a name that onClick="OnHome" may give
//     }
//     void Button::Bind(Binder& binder) { binder.Event("onClick", m_onClick); }
//
// A template runs Bind once on a prototype when its file is read, which parses every value and checks every id and
// handler name, and again on each component it makes, which only copies the parsed values; ids and handlers are tied
// once the whole instance is built, so a field may name an object declared after it. Bind therefore only declares: it
// must not reach the component's object or the world.
//
// A Ref is tied to the object whose id is the ref's name, or, when the element has an attribute of that name, the id
// that the attribute gives (decoGroup="red_deco - green_deco" for a list). Ids and handlers are looked for near the
// element first (in its own file; on its object and parents), then in the whole instance; TemplateCompiler.h says
// how.
//
// Values: int, float, bool, text, Vec2 and Vec3 ("1 2", "1, 2, 3"), Color ("#rrggbb", "#rrggbbaa"), enumerators by
// name in any case, lists of any of them, Curve ("0 0; 0.5 1; 1 0", a key being "time value" with smooth tangents
// or "time value in out"; a single number is a constant), Gradient ("0 #ff0000; 1 #ffffff00", a key being a time
// and a colour or a time and an alpha; without alpha keys the colours' alphas are used) and templates by name.
// Items of a list are separated by blanks or commas, or by ';' alone for kinds whose text holds blanks (texts,
// vectors, curves, gradients). Other kinds are added by specialising ValueKind beside their type; a sprite, a sound
// or a text id that its parser does not know is then reported with the file and line like any other value.

#include "engine/core/Enum.h"
#include "engine/core/Math.h"
#include "engine/core/Strings.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"

#include <concepts>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Engine {

class Curve;
class Gradient;
class Template;
class TemplateLibrary;

// What a value parser may use, and where it says why a text does not parse.
class ParseContext {
public:
    explicit ParseContext(TemplateLibrary* library = nullptr) : m_library(library) {}

    // The library that reads the template; templates that a field names are found in it.
    TemplateLibrary* Library() const { return m_library; }
    // Always false, so that a parser can end with `return context.Fail("...")`.
    bool Fail(std::string reason);
    const std::string& Reason() const { return m_reason; }

private:
    TemplateLibrary* m_library;
    std::string m_reason;
};

// How one kind of value is read from an attribute's text:
//     template <> struct ValueKind<SoundId> {
//         static bool Parse(std::string_view text, SoundId& value, ParseContext& context);
//         static constexpr bool SPACED = false; // the text of one value may hold blanks or commas
//     };
template <class T>
struct ValueKind;

template <class T>
concept Bindable = requires(std::string_view text, T& value, ParseContext& context)
{
    {
        ValueKind<T>::Parse(text, value, context)
        } -> std::same_as<bool>;
};

template <class T>
constexpr bool IsSpacedValue()
{
    if constexpr (requires { ValueKind<T>::SPACED; })
        return ValueKind<T>::SPACED;
    else
        return false;
}

#define ENGINE_VALUE_KIND(Type, spaced)                                                                                \
    template <>                                                                                                        \
    struct ValueKind<Type> {                                                                                           \
        static constexpr bool SPACED = spaced;                                                                         \
        static bool Parse(std::string_view text, Type& value, ParseContext& context);                                  \
    }

ENGINE_VALUE_KIND(int, false);
ENGINE_VALUE_KIND(float, false);
ENGINE_VALUE_KIND(bool, false);
ENGINE_VALUE_KIND(std::string, true);
ENGINE_VALUE_KIND(Vec2, true);
ENGINE_VALUE_KIND(Vec3, true);
ENGINE_VALUE_KIND(Color, false);
ENGINE_VALUE_KIND(Curve, true);
ENGINE_VALUE_KIND(Gradient, true);
ENGINE_VALUE_KIND(const Template*, false);

#undef ENGINE_VALUE_KIND

namespace Detail {

bool FailEnum(std::string_view text, std::span<const std::string_view> names, ParseContext& context);
std::vector<std::string_view> SplitList(std::string_view text, bool spacedItems);

} // namespace Detail

template <Enumeration E>
struct ValueKind<E> {
    static bool Parse(std::string_view text, E& value, ParseContext& context)
    {
        if (const std::optional<E> parsed = ParseEnum<E>(Trim(text))) {
            value = *parsed;
            return true;
        }
        return Detail::FailEnum(text, Detail::ENUMERATOR_NAMES<E>, context);
    }
};

template <Bindable T>
struct ValueKind<std::vector<T>> {
    static constexpr bool SPACED = true;
    static bool Parse(std::string_view text, std::vector<T>& value, ParseContext& context)
    {
        std::vector<T> items;
        for (const std::string_view item : Detail::SplitList(text, IsSpacedValue<T>())) {
            if (!ValueKind<T>::Parse(item, items.emplace_back(), context))
                return false;
        }
        value = std::move(items);
        return true;
    }
};

namespace Detail {

// What the binder needs of a field's type, without knowing it.
struct ValueOps {
    bool (*parse)(std::string_view text, void* value, ParseContext& context);
    void* (*create)();
    void (*destroy)(void* value);
    void (*assign)(void* field, const void* value);
};

template <Bindable T>
inline constexpr ValueOps VALUE_OPS = {
    [](std::string_view text, void* value, ParseContext& context) {
        return ValueKind<T>::Parse(text, *static_cast<T*>(value), context);
    },
    []() -> void* { return new T(); },
    [](void* value) { delete static_cast<T*>(value); },
    [](void* field, const void* value) { *static_cast<T*>(field) = *static_cast<const T*>(value); },
};

struct RefOps {
    const std::type_info* component; // none when the field wants the object itself
    bool (*accepts)(const Component& component);
    void (*assign)(void* field, Object& target);
    // A list of refs, one id each: the list takes as many entries, then each is tied.
    void (*resize)(void* field, size_t count) = nullptr;
    void (*assignAt)(void* field, size_t index, Object& target) = nullptr;
};

template <class T>
struct RefKind;

template <>
struct RefKind<Object*> {
    static constexpr RefOps OPS = {nullptr, nullptr,
                                   [](void* field, Object& target) { *static_cast<Object**>(field) = &target; }};
};

template <>
struct RefKind<Handle<Object>> {
    static constexpr RefOps OPS = {nullptr, nullptr, [](void* field, Object& target) {
                                       *static_cast<Handle<Object>*>(field) = Handle<Object>(target);
                                   }};
};

template <class C>
requires std::is_base_of_v<Component, C>
struct RefKind<C*> {
    static constexpr RefOps OPS = {
        &typeid(C),
        [](const Component& component) { return dynamic_cast<const C*>(&component) != nullptr; },
        [](void* field, Object& target) { *static_cast<C**>(field) = target.GetComponent<C>(); },
    };
};

template <class C>
requires std::is_base_of_v<Component, C>
struct RefKind<Handle<C>> {
    static constexpr RefOps OPS = {
        &typeid(C),
        [](const Component& component) { return dynamic_cast<const C*>(&component) != nullptr; },
        [](void* field, Object& target) { *static_cast<Handle<C>*>(field) = Handle<C>(target.GetComponent<C>()); },
    };
};

template <class T>
struct RefKind<std::vector<T>> {
    static constexpr RefOps OPS = {
        RefKind<T>::OPS.component,
        RefKind<T>::OPS.accepts,
        nullptr,
        [](void* field, size_t count) { static_cast<std::vector<T>*>(field)->assign(count, T{}); },
        [](void* field, size_t index, Object& target) {
            RefKind<T>::OPS.assign(&(*static_cast<std::vector<T>*>(field))[index], target);
        },
    };
};

// An event's or a handler's call, a std::function, by its signature.
struct CallOps {
    const std::type_info* signature;
    void (*assign)(void* field, const void* call);
    void (*destroy)(void* call);
};

template <class Call>
inline constexpr CallOps CALL_OPS = {
    &typeid(Call),
    [](void* field, const void* call) { *static_cast<Call*>(field) = *static_cast<const Call*>(call); },
    [](void* call) { delete static_cast<Call*>(call); },
};

} // namespace Detail

class Binder {
public:
    Binder(const Binder&) = delete;
    Binder& operator=(const Binder&) = delete;

    template <Bindable T>
    void Field(std::string_view name, T& field)
    {
        BindField(name, Detail::VALUE_OPS<T>, &field);
    }

    // An object of the same instance, for an Object*, a Handle<Object>, or the object's component of type C for a C*
    // or a Handle<C>. An optional ref stays as it is when the template has no such id. A std::vector of them takes
    // its ids from the attribute, "-" leaving an entry empty, and stays as it is without the attribute.
    template <class T>
    void Ref(std::string_view name, T& field, bool required = true)
    {
        BindRef(name, Detail::RefKind<T>::OPS, &field, required);
    }

    // A method of this component that events of the instance may name.
    template <class C, class... Args>
    void Handler(std::string_view name, void (C::*method)(Args...))
    {
        static_assert(std::is_base_of_v<Component, C>, "handlers are methods of components");
        using Call = std::function<void(Args...)>;
        struct Source {
            Component* component;
            void (C::*method)(Args...);
        };
        const Source source{m_component, method};
        BindHandler(name, Detail::CALL_OPS<Call>, &source, [](const void* from) -> void* {
            const auto& [component, method] = *static_cast<const Source*>(from);
            // The component may be gone by the time a widget that outlived it calls.
            return new Call([target = Handle<C>(dynamic_cast<C*>(component)), method](Args... args) {
                if (C* live = target.Get())
                    (live->*method)(args...);
            });
        });
    }

    // A function that events of the instance may name; like a method, it is not called once the component is gone.
    template <class F>
    requires(!std::is_member_function_pointer_v<F>) void Handler(std::string_view name, F call)
    {
        using Call = decltype(std::function(call));
        static_assert(std::is_void_v<typename Call::result_type>, "a handler returns nothing");
        GuardedHandler(name, call, static_cast<Call*>(nullptr));
    }

    // An attribute that names a handler, which the field is then tied to; the signatures must agree.
    template <class... Args>
    void Event(std::string_view name, std::function<void(Args...)>& field)
    {
        BindEvent(name, Detail::CALL_OPS<std::function<void(Args...)>>, &field);
    }

protected:
    template <class F, class... Args>
    void GuardedHandler(std::string_view name, const F& call, std::function<void(Args...)>* /*signature*/)
    {
        using Call = std::function<void(Args...)>;
        struct Source {
            Component* component;
            const F* call;
        };
        const Source source{m_component, &call};
        BindHandler(name, Detail::CALL_OPS<Call>, &source, [](const void* from) -> void* {
            const auto& [component, call] = *static_cast<const Source*>(from);
            return new Call([target = Handle<Component>(component), call = *call](Args... args) {
                if (target)
                    call(args...);
            });
        });
    }

    explicit Binder(Component& component) : m_component(&component) {}
    virtual ~Binder() = default;

    virtual void BindField(std::string_view name, const Detail::ValueOps& ops, void* field) = 0;
    virtual void BindRef(std::string_view name, const Detail::RefOps& ops, void* field, bool required) = 0;
    virtual void BindHandler(std::string_view name, const Detail::CallOps& ops, const void* source,
                             void* (*make)(const void* source)) = 0;
    virtual void BindEvent(std::string_view name, const Detail::CallOps& ops, void* field) = 0;

    Component* m_component;
};

} // namespace Engine
