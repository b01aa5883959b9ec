#pragma once
#include <vector>

class VynDialog;

/// How the children of a window or a frame are attached to one another and to its
/// sides. The layout pass turns each list into grid cells (VynDlgLayout).
class VynDlgAttachments {
public:
    /// `widget` fills the whole of its parent, attached to its four sides.
    void Attach4Sides(VynDialog* widget);
    void SetHorizontalAttachment(VynDialog* first, ...); ///< widget list ending with null
    void SetVerticalAttachment(VynDialog* first, ...);   ///< widget list ending with null
    /// The same lists behind the attachment line and mode they were given for. The
    /// cell layout places a list by its order alone, so both values are accepted
    /// and not kept.
    void SetHorizontalAttachment(int line, int mode, VynDialog* first, ...);
    /// The same for the vertical list.
    void SetVerticalAttachment(int line, int mode, VynDialog* first, ...);

    /// The widgets attached to the four sides, in the order given.
    const std::vector<VynDialog*>& GetAttached4Sides() const { return _attached4Sides; }
    /// The horizontal lists (left to right), in the order given.
    const std::vector<std::vector<VynDialog*>>& GetHorizontalAttachments() const { return _horizontal; }
    /// The vertical lists (top to bottom), in the order given.
    const std::vector<std::vector<VynDialog*>>& GetVerticalAttachments() const { return _vertical; }

private:
    std::vector<VynDialog*> _attached4Sides;
    std::vector<std::vector<VynDialog*>> _horizontal;
    std::vector<std::vector<VynDialog*>> _vertical;
};
