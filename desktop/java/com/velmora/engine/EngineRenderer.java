package com.velmora.engine;

/**
 * The engine's Java renderer: on a phone it reports each new size of the drawing
 * surface to the library. The desktop host calls it when its window (or headless
 * frame) changes size, so the report takes the phone's path into the library.
 */
public final class EngineRenderer {
    private EngineRenderer() {}

    /** Reports a surface of width x height pixels; false when the library has no entry point for it. */
    public static boolean surfaceChanged(int width, int height) {
        try {
            nativeOnSurfaceChanged(width, height);
            return true;
        } catch (UnsatisfiedLinkError e) {
            return false;
        }
    }

    private static native void nativeOnSurfaceChanged(int width, int height);
}
