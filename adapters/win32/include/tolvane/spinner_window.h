/* The spinner as a native Windows control: the window class, its messages
 * and its notifications. Plain C, and safe to include from resource scripts
 * (.rc), where only the macros are seen. */
#ifndef TOLVANE_SPINNER_WINDOW_H
#define TOLVANE_SPINNER_WINDOW_H

/* The class name, for CreateWindowExW and for CONTROL statements of dialog
 * templates. Resource scripts get the narrow string, which rc and windres
 * take for a class name. */
#ifdef RC_INVOKED
#define TOLVANE_SPINNER_CLASS "TolvaneSpinner"
#else
#define TOLVANE_SPINNER_CLASS L"TolvaneSpinner"
#endif

/* Messages, shaped like the up-down control's. 0x0400 is WM_USER. Set
 * messages return nonzero when they took effect; a refused one returns 0,
 * changes nothing and sets GetLastError() to ERROR_INVALID_PARAMETER (an
 * invalid value) or ERROR_ARITHMETIC_OVERFLOW (beyond 16 bits). */
#define TSM_SETRANGE32 (0x0400 + 101)  /* wParam Min, lParam Max */
#define TSM_GETRANGE32 (0x0400 + 102)  /* wParam int* Min, lParam int* Max, either null */
#define TSM_SETPOS32 (0x0400 + 103)    /* lParam the value */
#define TSM_GETPOS32 (0x0400 + 104)    /* returns the value held; the text is left alone */
#define TSM_SETINCREMENT (0x0400 + 105) /* wParam the step */
#define TSM_GETINCREMENT (0x0400 + 106) /* returns the step */
/* lParam: a NUL-terminated UTF-8 JSON object of stored entries ("Max",
 * "Font", ...), loaded as a stored set is, with its warning box on failure.
 * Returns 0 with ERROR_INVALID_PARAMETER for text that is no such object. */
#define TSM_SETPROPERTIES (0x0400 + 107)
/* wParam the buffer's size in bytes, lParam a char* buffer or null. Returns
 * the length of the JSON text without its NUL; copies as much as fits. */
#define TSM_GETPROPERTIES (0x0400 + 108)
/* Accelerate, off by default: a held arrow or arrow key steps faster the
 * longer it is held. wParam TRUE or FALSE; the get message returns it. */
#define TSM_SETACCELERATE (0x0400 + 121)
#define TSM_GETACCELERATE (0x0400 + 122)
/* The big step (LargeChange): PageUp, PageDown and a click beside the
 * thumb; 0, the default, is none. A negative one is refused. */
#define TSM_SETLARGECHANGE (0x0400 + 109) /* wParam the step */
#define TSM_GETLARGECHANGE (0x0400 + 110) /* returns the step */
/* The opt-in switches, all off by default: wParam the TSO_ bits to change,
 * lParam their new state. Returns the switches then on. */
#define TSM_SETOPTIONS (0x0400 + 111)
#define TSM_GETOPTIONS (0x0400 + 112) /* returns the TSO_ bits on */
#define TSO_WHEELSTEPS 0x0001   /* WheelSteps: the wheel steps a focused spinner */
#define TSO_SELECTONSTEP 0x0002 /* SelectOnStep: a key or wheel step selects the text */
#define TSO_EDITKEYS 0x0004     /* EditKeys: Ctrl+A, C, X, V and Z edit */
#define TSO_SIGNEDENTRY 0x0008  /* SignedEntry: a leading minus below zero */

/* Notifications. WM_COMMAND: the control id and one of these in wParam,
 * the spinner's window in lParam. */
#define TSN_SETFOCUS 0x0100 /* focus entered the spinner */
#define TSN_KILLFOCUS 0x0200 /* focus left the spinner */
#define TSN_CHANGE 0x0300 /* the text changed (every Change) */
/* WM_NOTIFY with an NMTOLVANEVALUE, once each time the value held changes. */
#define TSN_VALUECHANGED 0x0400

#ifndef RC_INVOKED
#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tagNMTOLVANEVALUE {
  NMHDR hdr;
  int oldValue;
  int newValue;
} NMTOLVANEVALUE, *LPNMTOLVANEVALUE;

#if defined(TOLVANE_SPINNER_BUILDING_DLL)
#define TOLVANE_SPINNER_API __declspec(dllexport)
#elif defined(TOLVANE_SPINNER_DLL)
#define TOLVANE_SPINNER_API __declspec(dllimport)
#else
#define TOLVANE_SPINNER_API
#endif

/* Registers the class (global to the process) with the given instance.
 * TRUE when it is registered, also when it already was. tolvane.dll calls it
 * itself when it is loaded. */
TOLVANE_SPINNER_API BOOL WINAPI TolvaneRegisterSpinnerClass(HINSTANCE instance);

#ifdef __cplusplus
}
#endif
#endif /* RC_INVOKED */

#endif /* TOLVANE_SPINNER_WINDOW_H */
