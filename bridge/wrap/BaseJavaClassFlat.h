/* Flat functions of the wrapped-object base. The environment comes first; a null environment
 * means "the calling thread's own". A null object pointer is a no-op returning 0 or null, except
 * that BaseJavaClass_isWrappedObjectNull answers 1 for it (it holds no Java object). */
#ifndef BVX_BASE_JAVA_CLASS_FLAT_H
#define BVX_BASE_JAVA_CLASS_FLAT_H

#include <jni.h>

#include "CommonApi.h"

#ifdef __cplusplus
class BaseJavaClass;
#else
typedef struct BaseJavaClass BaseJavaClass;
#endif

BVX_COMMON_FLAT BaseJavaClass* BaseJavaClass_Create(void) BVX_NOEXCEPT;
BVX_COMMON_FLAT void BaseJavaClass_Destroy(BaseJavaClass* object) BVX_NOEXCEPT;
BVX_COMMON_FLAT int BaseJavaClass_isWrappedObjectNull(BaseJavaClass* object) BVX_NOEXCEPT;
BVX_COMMON_FLAT jobject BaseJavaClass_getObject(BaseJavaClass* object) BVX_NOEXCEPT;
/* Holds `value`; a local reference is first turned into a global one of the wrapper's own. */
BVX_COMMON_FLAT void BaseJavaClass_setObject(JNIEnv* env, BaseJavaClass* object, jobject value) BVX_NOEXCEPT;
BVX_COMMON_FLAT int BaseJavaClass_canCastInto(JNIEnv* env, BaseJavaClass* object, BaseJavaClass* other) BVX_NOEXCEPT;
BVX_COMMON_FLAT void BaseJavaClass_castInto(JNIEnv* env, BaseJavaClass* object, BaseJavaClass* other) BVX_NOEXCEPT;

#endif
