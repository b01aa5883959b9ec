/*
 * Models windows as plain objects: a handle is the CWnd's own address, and it counts only while it
 * is in the set of live windows. SendMessageW looks the handle up and calls WindowProc, which runs
 * a handler; the basic handlers pass the message on to DefWindowProc through Default. Painting and
 * cursor calls just record what was asked for.
 */
#include "VynNativeWindow.h"

#include <cwchar>
#include <unordered_set>

namespace {

std::unordered_set<const CWnd*>& liveWindows() {
    // Never deleted, so windows destroyed while static objects are being torn down can still look
    // themselves up.
    static auto* const windows = new std::unordered_set<const CWnd*>;
    return *windows;
}

} // namespace

const CRuntimeClass CObject::classCObject = {"CObject", sizeof(CObject), 0xFFFF, nullptr, nullptr};
const CRuntimeClass* CObject::GetRuntimeClass() const { return RUNTIME_CLASS(CObject); }

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
    for (const CRuntimeClass* kind = this; kind; kind = kind->m_pBaseClass)
        if (kind == base) return TRUE;
    return FALSE;
}

BOOL CObject::IsKindOf(const CRuntimeClass* kind) const { return GetRuntimeClass()->IsDerivedFrom(kind); }

VYN_NATIVE_IMPLEMENT_RUNTIME_CLASS(CWnd, CObject, 0xFFFF)

CWnd::~CWnd() {
    DestroyWindow();
    // Tells the innermost WindowProc still running that the object is gone. It comes after
    // DestroyWindow, whose own WM_DESTROY call puts the outer flag back.
    if (m_destroyedFlag) *m_destroyedFlag = true;
}

BOOL CWnd::CreateEx(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    if (m_hWnd) return FALSE;
    CREATESTRUCTW cs;
    cs.hwndParent = parent ? parent->m_hWnd : nullptr;
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.right - rect.left;
    cs.cy = rect.bottom - rect.top;
    cs.style = style;
    if (!PreCreateWindow(cs)) return FALSE;
    // From here on the values come from `cs`, as PreCreateWindow may have changed them: a rect
    // from 10 to 110 gives cx 100, and an override that sets 200 moves the right edge to 210.
    m_parent = FromHandle(cs.hwndParent);
    m_style = cs.style;
    m_id = id;
    m_className = cs.lpszClass;
    m_rect = CRect(cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy);
    m_hWnd = this;
    liveWindows().insert(this);
    return TRUE;
}

BOOL CWnd::DestroyWindow() {
    if (!m_hWnd) return FALSE;
    // Sent while the window is still in the live set; once erased, SendMessageW would drop the
    // message.
    SendMessageW(m_hWnd, WM_DESTROY, 0, 0);
    liveWindows().erase(this);
    m_hWnd = nullptr;
    return TRUE;
}

CWnd* CWnd::FromHandle(HWND handle) { return liveWindows().contains(handle) ? handle : nullptr; }

BOOL CWnd::SetWindowPos(const CWnd*, int x, int y, int cx, int cy, UINT) {
    if (!m_hWnd) return FALSE;
    m_rect = CRect(x, y, x + cx, y + cy);
    return TRUE;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCTW& cs) {
    if (!cs.lpszClass) cs.lpszClass = "CWnd";
    return TRUE;
}

// A handler may end the window (through the callbacks it calls): nothing of the
// window is touched after that.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Handlers may send further messages to this window, so the outer message is saved for a later
    // Default call.
    const Message outer = m_current;
    bool* const outerFlag = m_destroyedFlag;
    bool destroyed = false;
    m_destroyedFlag = &destroyed;
    m_current = {message, wParam, lParam};
    LRESULT result = 0;
    switch (message) {
    case WM_LBUTTONDOWN:
        OnLButtonDown(static_cast<UINT>(wParam), CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        break;
    case WM_RBUTTONDOWN:
        OnRButtonDown(static_cast<UINT>(wParam), CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        break;
    case WM_KEYDOWN:
        OnKeyDown(static_cast<UINT>(wParam), static_cast<UINT>(lParam & 0xFFFF),
                  static_cast<UINT>(lParam >> 16));
        break;
    case WM_DESTROY:
        OnDestroy();
        break;
    default:
        result = DefWindowProc(message, wParam, lParam);
    }
    if (destroyed) {
        // The destructor sets just the innermost flag, so each nested call passes the news outward
        // and returns without touching members.
        if (outerFlag) *outerFlag = true;
        return result;
    }
    m_destroyedFlag = outerFlag;
    m_current = outer;
    return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM) {
    if (message != WM_SETREDRAW) return 0;
    m_redraw = wParam ? TRUE : FALSE;
    ++(m_redraw ? m_paint.redrawOn : m_paint.redrawOff);
    return 0;
}

// Replays the message as it was sent, so changed arguments given to a base handler have no effect.
LRESULT CWnd::Default() { return DefWindowProc(m_current.message, m_current.wParam, m_current.lParam); }

void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* target = CWnd::FromHandle(window);
    return target ? target->WindowProc(message, wParam, lParam) : 0;
}

BOOL InvalidateRect(HWND window, const RECT*, BOOL) {
    CWnd* target = CWnd::FromHandle(window);
    if (!target) return FALSE;
    target->CountInvalidation();
    return TRUE;
}

BOOL UpdateWindow(HWND window) {
    CWnd* target = CWnd::FromHandle(window);
    if (!target) return FALSE;
    target->CountUpdate();
    return TRUE;
}

BOOL l_VynDlgMfcPreCreateWindow(CREATESTRUCTW& cs, const char* className, l_VynDialog* letter) {
    cs.lpszClass = className;
    cs.lpCreateParams = letter;
    return TRUE;
}

struct VynNativeCursor {
    LPCWSTR name;
};

namespace {

VynNativeCursor arrowCursor{IDC_ARROW};
VynNativeCursor waitCursor{IDC_WAIT};
HCURSOR currentCursor = &arrowCursor;
int waitCursorCount = 0;

} // namespace

HCURSOR LoadCursorW(void*, LPCWSTR name) {
    // Names are compared as text, so `name` must point to a terminated string and can't be an
    // integer resource id.
    for (HCURSOR cursor : {&arrowCursor, &waitCursor})
        if (name && std::wcscmp(name, cursor->name) == 0) return cursor;
    return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) {
    const HCURSOR previous = currentCursor;
    currentCursor = cursor;
    // Counts each change to the wait cursor and never goes down: wait, arrow, wait gives 2.
    waitCursorCount += cursor == &waitCursor;
    return previous;
}

HCURSOR GetCursor() { return currentCursor; }
int VynNativeWaitCursorCount() { return waitCursorCount; }
