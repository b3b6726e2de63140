package standin;

import java.lang.reflect.Array;
import java.lang.reflect.Constructor;
import java.lang.reflect.Proxy;
import java.util.ArrayDeque;
import java.util.Arrays;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;

/**
 * The behaviour of generated stand-in classes: every call is recorded, and every result is a
 * value derived from the method's name and its arguments, so a test can predict it. A test can
 * also make a method answer null or throw. The record keeps the latest calls only (a program that
 * runs for hours against the stand-ins must not keep every call it made); the count covers all.
 *
 * The processing archive's stand-ins make up no numbers: a member of theirs that computes nothing
 * throws an UnsupportedOperationException that names it (after its call is recorded), unless a
 * test fixed its answer. Their constructors still build objects, so a wrapper can be made.
 */
public final class Standin {
    /** One recorded call. */
    public static final class Call {
        public final String type;
        public final String method;
        public final String signature;
        public final Object[] arguments;

        Call(String type, String method, String signature, Object[] arguments) {
            this.type = type;
            this.method = method;
            this.signature = signature;
            this.arguments = arguments;
        }

        @Override
        public String toString() {
            return type + "." + method + signature + Arrays.deepToString(arguments);
        }
    }

    /** How many of the latest calls the record keeps. */
    public static final int KEPT_CALLS = 4096;
    private static final ArrayDeque<Call> calls = new ArrayDeque<>();
    private static int callCount;
    private static final Set<String> answeringNull = new HashSet<>();
    private static final Set<String> throwing = new HashSet<>();
    private static final Map<String, Object> fixedAnswers = new HashMap<>();
    private static String lastRefusal = "";

    private Standin() {}

    /** Records a call that answers nothing. */
    public static void record(Object target, String method, String signature, Object... args) {
        log(target, method, signature, args);
        if (!method.equals("<init>") && computesNothing(target)) throw refusal(target, method);
    }

    /** Records the call, and throws when a test told the method to throw. */
    public static synchronized void log(Object target, String method, String signature, Object... args) {
        if (calls.size() == KEPT_CALLS) calls.removeFirst();
        calls.addLast(new Call(typeName(target), method, signature, args.clone()));
        callCount++;
        if (throwing.contains(method)) throw new IllegalStateException("stand-in told to throw in " + method);
    }

    /** Records the call and answers a value of `type` derived from the call. */
    public static Object answer(Object target, Class<?> type, String method, String signature, Object... args) {
        log(target, method, signature, args);
        synchronized (Standin.class) {
            if (answeringNull.contains(method)) return type.isPrimitive() ? zero(type) : null;
            if (fixedAnswers.containsKey(method)) return fixedAnswers.get(method);
        }
        if (computesNothing(target)) throw refusal(target, method);
        return derived(type, seed(method, args));
    }

    /** Records the call of a member that the stand-in does not compute and gives its refusal to throw. */
    public static UnsupportedOperationException refuse(Object target, String method, String signature, Object... args) {
        log(target, method, signature, args);
        return refusal(target, method);
    }

    private static UnsupportedOperationException refusal(Object target, String method) {
        String type = typeName(target);
        UnsupportedOperationException refused = new UnsupportedOperationException(
            "the processing stand-in does not compute " + type.substring(type.lastIndexOf('.') + 1) + "." + method);
        synchronized (Standin.class) {
            lastRefusal = refused.toString();
        }
        return refused;
    }

    /** Whether `target` belongs to the processing archive, whose stand-ins answer no made-up values. */
    private static boolean computesNothing(Object target) {
        return typeName(target).startsWith("com.brevant.varq.");
    }

    private static String typeName(Object target) {
        return target instanceof Class ? ((Class<?>) target).getName() : target.getClass().getName();
    }

    /** A new stand-in object of `type`: a recording proxy of an interface, else a new instance. */
    public static Object instance(Class<?> type) {
        return instanceOf(type);
    }

    /** The value of a stand-in constant: stable and distinct per field. */
    public static long constant(String className, String field) {
        return Math.floorMod((className + "." + field).hashCode(), 100) + 1;
    }

    // ---- for tests ----

    public static synchronized void answerNull(String method, boolean on) {
        if (on) answeringNull.add(method); else answeringNull.remove(method);
    }

    public static synchronized void answerThrowing(String method, boolean on) {
        if (on) throwing.add(method); else throwing.remove(method);
    }

    public static synchronized void answer(String method, Object value) {
        fixedAnswers.put(method, value);
    }

    public static synchronized void reset() {
        calls.clear();
        callCount = 0;
        answeringNull.clear();
        throwing.clear();
        fixedAnswers.clear();
        lastRefusal = "";
    }

    /** How many calls were made since the last reset, also those the record no longer keeps. */
    public static synchronized int callCount() {
        return callCount;
    }

    /** The exception of the latest refusal since the last reset, as text; empty when there was none. */
    public static synchronized String lastRefusal() {
        return lastRefusal;
    }

    public static synchronized String lastCall() {
        return calls.isEmpty() ? "" : calls.getLast().toString();
    }

    public static synchronized Call[] calls() {
        return calls.toArray(new Call[0]);
    }

    // ---- derived values ----

    static long seed(String method, Object[] args) {
        long seed = method.hashCode();
        for (Object a : args) seed = seed * 31 + (a == null ? 0 : valueOf(a));
        return seed;
    }

    private static long valueOf(Object a) {
        if (a instanceof Number) return ((Number) a).longValue();
        if (a instanceof Boolean) return (Boolean) a ? 1 : 0;
        if (a.getClass().isArray()) return Array.getLength(a);
        return a.toString().hashCode();
    }

    private static Object zero(Class<?> type) {
        return derived(type, 0);
    }

    static Object derived(Class<?> type, long seed) {
        int small = (int) Math.floorMod(seed, 1000);
        if (type == boolean.class || type == Boolean.class) return (seed & 1) == 1;
        if (type == byte.class) return (byte) small;
        if (type == short.class) return (short) small;
        if (type == int.class) return small;
        if (type == long.class) return seed;
        if (type == float.class) return small / 4.0f;
        if (type == double.class) return small / 4.0;
        if (type == String.class) return "answer " + small;
        if (type.isArray()) {
            Object array = Array.newInstance(type.getComponentType(), 3);
            for (int i = 0; i < 3; i++) Array.set(array, i, derived(type.getComponentType(), seed + i));
            return array;
        }
        return instanceOf(type);
    }

    private static Object instanceOf(Class<?> type) {
        if (type.isInterface()) {
            return Proxy.newProxyInstance(type.getClassLoader(), new Class<?>[] {type}, (proxy, method, args) -> {
                if (method.getDeclaringClass() == Object.class) {
                    switch (method.getName()) {
                        case "hashCode": return System.identityHashCode(proxy);
                        case "equals": return proxy == args[0];
                        default: return type.getName() + " stand-in";
                    }
                }
                Object[] values = args == null ? new Object[0] : args;
                if (method.getReturnType() == void.class) {
                    record(proxy, method.getName(), "", values);
                    return null;
                }
                return answer(proxy, method.getReturnType(), method.getName(), "", values);
            });
        }
        try {
            Constructor<?> c = type.getDeclaredConstructor();
            c.setAccessible(true);
            return java.lang.reflect.Modifier.isAbstract(type.getModifiers()) ? null : c.newInstance();
        } catch (ReflectiveOperationException e) {
            return null;
        }
    }
}
