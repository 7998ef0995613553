package com.velmora.kestrow;

import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;

/**
 * The test side of the app's Java classes. Every stand-in method is one line that
 * hands its arguments here: the call is recorded (method and arguments in order)
 * and the answer the test programmed is returned, or the method throws when the
 * test asked it to. The method is named "Class.method" after the caller, found on
 * the stack, so a new stand-in method needs nothing but its one line.
 */
public final class Recorder {
    private static final List<String[]> calls = new ArrayList<>();
    private static final Map<String, Object> answers = new HashMap<>();
    private static final Map<String, String> failures = new HashMap<>();
    private static final Set<String> nullAnswers = new HashSet<>();

    private Recorder() {}

    /** Records a call to a void method. */
    public static void call(Object... args) {
        record(caller(), args);
    }

    /** Records a call and returns the programmed int (0 by default). */
    public static int callInt(Object... args) {
        Object answer = record(caller(), args);
        return answer instanceof Number ? ((Number) answer).intValue() : 0;
    }

    /** Records a call and returns the programmed boolean (false by default). */
    public static boolean callBoolean(Object... args) {
        Object answer = record(caller(), args);
        return answer instanceof Boolean && (Boolean) answer;
    }

    /** Records a call and returns the programmed text (null by default, as a Java side may). */
    public static String callString(Object... args) {
        Object answer = record(caller(), args);
        return answer instanceof String ? (String) answer : null;
    }

    // ---- Programmed from the native test kit ----

    public static synchronized void reset() {
        calls.clear();
        answers.clear();
        failures.clear();
        nullAnswers.clear();
    }

    public static synchronized void clearCalls() {
        calls.clear();
    }

    public static synchronized void answerInt(String method, int value) {
        answers.put(method, value);
    }

    public static synchronized void answerBoolean(String method, boolean value) {
        answers.put(method, value);
    }

    public static synchronized void answerString(String method, String value) {
        answers.put(method, value);
    }

    public static synchronized void throwFrom(String method, String message) {
        failures.put(method, message);
    }

    public static synchronized int callCount() {
        return calls.size();
    }

    /** The call at index: the method name first, then each argument as text. */
    public static synchronized String[] callAt(int index) {
        return calls.get(index);
    }

    /** How many live Java threads carry the name: attached native threads show up here. */
    public static int liveThreadsNamed(String name) {
        int count = 0;
        for (Thread thread : Thread.getAllStackTraces().keySet()) {
            if (thread.getName().equals(name) && thread.isAlive()) count++;
        }
        return count;
    }

    /**
     * Calls a static method of one of the app classes from Java, as the app itself
     * would: a native method declared there goes into the game library. Returns the
     * result as text (null for void or null).
     */
    public static String invoke(String className, String method, Object[] args) throws Throwable {
        Class<?> type = Class.forName("com.velmora.kestrow." + className, true, Recorder.class.getClassLoader());
        for (Method candidate : type.getDeclaredMethods()) {
            if (!candidate.getName().equals(method) || candidate.getParameterCount() != args.length) continue;
            if (!Modifier.isStatic(candidate.getModifiers())) continue;
            candidate.setAccessible(true);
            try {
                Object result = candidate.invoke(null, args);
                return result == null ? null : String.valueOf(result);
            } catch (java.lang.reflect.InvocationTargetException e) {
                throw e.getCause();
            }
        }
        throw new NoSuchMethodException(className + "." + method);
    }

    /** Loads the game library, so JNI_OnLoad runs as it does when the app starts. */
    public static void loadLibrary(String path) {
        System.load(path);
    }

    // ---- Inside ----

    private static String caller() {
        // Frames: caller(), the Recorder entry, then the stand-in method.
        StackWalker.StackFrame frame = StackWalker.getInstance().walk(s -> s.skip(2).findFirst()).get();
        String className = frame.getClassName();
        return className.substring(className.lastIndexOf('.') + 1) + "." + frame.getMethodName();
    }

    private static Object record(String method, Object[] args) {
        String message;
        Object answer;
        synchronized (Recorder.class) {
            String[] call = new String[args.length + 1];
            call[0] = method;
            for (int i = 0; i < args.length; i++) call[i + 1] = String.valueOf(args[i]);
            calls.add(call);
            message = failures.get(method);
            answer = answers.get(method);
        }
        if (message != null) throw new IllegalStateException(message);
        return answer;
    }
}
