package com.brevant.kalvador.constants;

import java.util.ArrayList;
import java.util.List;

/**
 * Stand-in of the spectrometer's error codes: each code is one bit, and an ErrorCode object is a
 * set of codes, some of which may be ignored. Ignored codes are not counted as errors.
 */
public class ErrorCode {
    public static final int ERROR_CODE_NORMAL = 0;
    public static final int ERROR_CODE_INTERLOCK = 1;
    public static final int ERROR_CODE_GATED_MODE = 2;
    public static final int ERROR_TRIGGER_MODE = 4;
    public static final int ERROR_CODE_DEEPWELL_MODE = 8;

    private static final int[] CODES = {ERROR_CODE_INTERLOCK, ERROR_CODE_GATED_MODE, ERROR_TRIGGER_MODE, ERROR_CODE_DEEPWELL_MODE};

    private int set;
    private int ignored;

    public ErrorCode(int errorCodes) {
        set = errorCodes;
    }

    public synchronized void setErrorCode(int errorCode, boolean on) {
        set = on ? set | errorCode : set & ~errorCode;
    }

    /** The codes that are set and not ignored. */
    public synchronized int getErrorCodes() { return set & ~ignored; }

    public synchronized boolean isCodeIgnored(int errorCode) { return errorCode != 0 && (ignored & errorCode) == errorCode; }

    public synchronized void setCodeIgnored(int errorCode, boolean ignore) {
        ignored = ignore ? ignored | errorCode : ignored & ~errorCode;
    }

    public synchronized boolean isErrorCodeSet(int errorCode) {
        return errorCode == ERROR_CODE_NORMAL ? getErrorCodes() == 0 : (set & errorCode) == errorCode;
    }

    /** The responses of the codes that count as errors, in code order. */
    public synchronized String[] getAllErrorResponses() {
        List<String> responses = new ArrayList<>();
        for (int code : CODES) {
            if ((getErrorCodes() & code) != 0) responses.add(getErrorResponse(code));
        }
        return responses.toArray(new String[0]);
    }

    public String getErrorResponse(int errorCode) {
        switch (errorCode) {
            case ERROR_CODE_NORMAL: return "Normal operation";
            case ERROR_CODE_INTERLOCK: return "The interlock is open";
            case ERROR_CODE_GATED_MODE: return "The spectrometer is in gated mode";
            case ERROR_TRIGGER_MODE: return "The trigger mode does not allow this operation";
            case ERROR_CODE_DEEPWELL_MODE: return "The spectrometer is in deep-well mode";
            default: return null;
        }
    }

    public String getIngoreResponse() { return "The error is ignored"; }

    public synchronized int getErrorCount() { return Integer.bitCount(getErrorCodes()); }
}
