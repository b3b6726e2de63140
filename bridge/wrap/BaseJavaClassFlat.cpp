/*
 * Exposes the wrapper base as plain functions that C code can call. Each checks its object pointer
 * or leaves that to the flat helpers, and those that need Java go through withEnv, so a caller may
 * pass its own environment or null.
 */
#include "BaseJavaClassFlat.h"

#include "BaseJavaClass.h"
#include "FlatSupport.h"
#include "ThreadAttachment.h"

using namespace bvx;

namespace {

// Runs `body` with the caller's environment, or within a scope of its own when none was given.
template <class F>
auto withEnv(JNIEnv* env, F&& body) {
    // A caller's environment is used as given; only the null case opens a scope, which must stay
    // alive until the body has returned.
    if (env) return body(env);
    AttachScope scope(ThreadEnding::Detach);
    return body(scope.env());
}

}  // namespace

BaseJavaClass* BaseJavaClass_Create() noexcept { return flat::create<BaseJavaClass>(); }

void BaseJavaClass_Destroy(BaseJavaClass* object) noexcept { flat::destroy(object); }

int BaseJavaClass_isWrappedObjectNull(BaseJavaClass* object) noexcept {
    return object ? object->isWrappedObjectNull() : 1;
}

jobject BaseJavaClass_getObject(BaseJavaClass* object) noexcept { return object ? object->getObject() : nullptr; }

void BaseJavaClass_setObject(JNIEnv* env, BaseJavaClass* object, jobject value) noexcept {
    flat::run(object, [&](BaseJavaClass& o) {
        withEnv(env, [&](JNIEnv* e) {
            if (!e) return;
            // Wrappers hold global references only; a caller's local one would die under them.
            if (value && e->GetObjectRefType(value) != JNIGlobalRefType) {
                // The caller keeps its own reference and may delete it; the wrapper's lifetime
                // depends only on this new one.
                jobject global = e->NewGlobalRef(value);
                o.setObject(e, global);
                if (o.getObject() != global) e->DeleteGlobalRef(global);
            } else {
                // A global reference is held as it is, not duplicated, so the caller hands it over
                // and must not delete it. Null unbinds the wrapper.
                o.setObject(e, value);
            }
        });
    });
}

int BaseJavaClass_canCastInto(JNIEnv* env, BaseJavaClass* object, BaseJavaClass* other) noexcept {
    if (!other) return 0;
    return flat::call(object, 0, [&](BaseJavaClass& o) {
        return withEnv(env, [&](JNIEnv* e) { return e ? o.canCastInto(e, *other) : 0; });
    });
}

void BaseJavaClass_castInto(JNIEnv* env, BaseJavaClass* object, BaseJavaClass* other) noexcept {
    if (!other) return;
    flat::run(object, [&](BaseJavaClass& o) {
        withEnv(env, [&](JNIEnv* e) {
            if (e) o.castInto(e, *other);
        });
    });
}
