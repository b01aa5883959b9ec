#pragma once
#include "VynNativeTypes.h"

class CObject;
class CWnd;
class l_VynDialog;

// Windows are their objects: a handle is the window that has it, and calls on a
// handle that is no longer a window do nothing.
using HWND = CWnd*;

// Run-time class of a native object: name, size, schema and base, so that a
// caller can ask whether an object is of a kind.
struct CRuntimeClass {
    const char* m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;
    CObject* (*m_pfnCreateObject)(); // null: no dynamic creation
    const CRuntimeClass* m_pBaseClass;
    BOOL IsDerivedFrom(const CRuntimeClass* base) const;
};
#define RUNTIME_CLASS(Class) (&Class::class##Class)
#define VYN_NATIVE_DECLARE_RUNTIME_CLASS(Class)                                                              \
public:                                                                                                      \
    static const CRuntimeClass class##Class;                                                                 \
    const CRuntimeClass* GetRuntimeClass() const override;
#define VYN_NATIVE_IMPLEMENT_RUNTIME_CLASS(Class, Base, Schema)                                              \
    const CRuntimeClass Class::class##Class = {#Class, sizeof(Class), Schema, nullptr, RUNTIME_CLASS(Base)}; \
    const CRuntimeClass* Class::GetRuntimeClass() const { return RUNTIME_CLASS(Class); }

class CObject {
public:
    static const CRuntimeClass classCObject;
    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const;
    BOOL IsKindOf(const CRuntimeClass* kind) const;
};

// Messages.
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_SETREDRAW = 0x000B;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_RBUTTONDOWN = 0x0204;

// Keys.
constexpr UINT VK_END = 0x23;
constexpr UINT VK_HOME = 0x24;
constexpr UINT VK_LEFT = 0x25;
constexpr UINT VK_UP = 0x26;
constexpr UINT VK_RIGHT = 0x27;
constexpr UINT VK_DOWN = 0x28;

// Window styles.
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_TABSTOP = 0x00010000;

constexpr UINT SWP_NOZORDER = 0x0004;

struct CREATESTRUCTW {
    void* lpCreateParams = nullptr;
    HWND hwndParent = nullptr;
    int x = 0, y = 0, cx = 0, cy = 0;
    DWORD style = 0;
    const char* lpszClass = nullptr;
};

// What tests read of a window's painting: redraw switched off and on, areas
// invalidated, updates asked for.
struct VynNativePaintCounts {
    int redrawOff = 0, redrawOn = 0, invalidations = 0, updates = 0;
};

// A native window. Create makes it; messages sent to it reach WindowProc, which
// hands the mouse and key messages to the On... handlers and everything else to
// DefWindowProc. A handler calls Default() to let the window's own processing run
// on the message being handled.
class CWnd : public CObject {
    VYN_NATIVE_DECLARE_RUNTIME_CLASS(CWnd)
public:
    HWND m_hWnd = nullptr;

    CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    ~CWnd() override; // destroys the window if it is still there

    // Makes the window, a child of `parent` (null for none). FALSE when
    // PreCreateWindow refuses or the window exists already.
    BOOL CreateEx(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    BOOL DestroyWindow();
    virtual void OnDestroy() {} // the window is about to go

    static CWnd* FromHandle(HWND handle); // null when `handle` is not a window
    CWnd* GetParent() const { return m_parent; }
    DWORD GetStyle() const { return m_style; }
    UINT GetDlgCtrlID() const { return m_id; }
    const char* GetWindowClassName() const { return m_className; }
    CRect GetWindowRect() const { return m_rect; }
    BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
    BOOL IsRedrawOn() const { return m_redraw; }
    const VynNativePaintCounts& GetPaintCounts() const { return m_paint; }
    void CountInvalidation() { ++m_paint.invalidations; }
    void CountUpdate() { ++m_paint.updates; }

    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

protected:
    virtual BOOL PreCreateWindow(CREATESTRUCTW& cs);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Default();
    virtual void OnLButtonDown(UINT flags, CPoint point);
    virtual void OnRButtonDown(UINT flags, CPoint point);
    virtual void OnKeyDown(UINT key, UINT repeatCount, UINT flags);

private:
    struct Message {
        UINT message = 0;
        WPARAM wParam = 0;
        LPARAM lParam = 0;
    };
    Message m_current;
    bool* m_destroyedFlag = nullptr; // set when the window object goes inside WindowProc
    CWnd* m_parent = nullptr;
    DWORD m_style = 0;
    UINT m_id = 0;
    const char* m_className = nullptr;
    CRect m_rect;
    BOOL m_redraw = TRUE;
    VynNativePaintCounts m_paint;
};

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL InvalidateRect(HWND window, const RECT* area, BOOL erase); // null area: the whole window
BOOL UpdateWindow(HWND window);

// The toolkit's preparation of a native window made for a letter: the window class
// takes `className` and the creation parameters name the letter.
BOOL l_VynDlgMfcPreCreateWindow(CREATESTRUCTW& cs, const char* className, l_VynDialog* letter);

// Cursors. The names are the system's; LoadCursorW gives null for another name.
struct VynNativeCursor;
using HCURSOR = VynNativeCursor*;
inline const LPCWSTR IDC_ARROW = L"arrow";
inline const LPCWSTR IDC_WAIT = L"wait";
HCURSOR LoadCursorW(void* instance, LPCWSTR name);
HCURSOR SetCursor(HCURSOR cursor); // returns the cursor shown before
HCURSOR GetCursor();
// How many times the wait cursor was put up (tests read it).
int VynNativeWaitCursorCount();
