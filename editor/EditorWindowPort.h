#pragma once

#include "editor/ToolWindowPort.h"

#include <QImage>
#include <QStringList>
#include <cstdint>

namespace tess {

// The puzzle editor's window as its commands see it: controls are named as the
// window names them ("LbPx", "CkView", "CmbBack", ...). The real window builds
// Qt controls with those object names; tests record what was set and answer the
// reads. Places and sizes are pixels. It is shown beside the main window
// without being modal.
class EditorWindowPort : public ToolWindowPort {
  public:
    // Builds the window afresh, hidden: the first tab, nothing pressed, every
    // control enabled, the status line empty, the controls placed by twips
    // turned into pixels.
    virtual void create(int twipsPerPixelX, int twipsPerPixelY) = 0;
    virtual bool isOpen() const = 0;
    // The width of the window's inside, in pixels; the frame comes on top.
    virtual void setInnerWidth(int width) = 0;
    // The tab strip's rectangle within the window.
    virtual QRect tabRect() const = 0;
    virtual int currentTab() const = 0;
    // Turns the tab strip to tab, quietly: the frames follow with "Tab".
    virtual void setCurrentTab(int tab) = 0;
    // Frame i shows the controls of tab i + 1.
    virtual void setFrameVisible(int frame, bool visible) = 0;

    virtual void setText(const QString& control, const QString& text) = 0;
    // Check boxes and toggle buttons.
    virtual void setChecked(const QString& control, bool checked) = 0;
    virtual bool isChecked(const QString& control) const = 0;
    // A colour swatch filled with 0x00BBGGRR.
    virtual void setColor(const QString& control, std::int32_t bgr) = 0;
    // Drop-down lists: their entries and the selected one (-1: none).
    virtual void setListEntries(const QString& control, const QStringList& texts, int selected) = 0;
    virtual void selectListEntry(const QString& control, int index) = 0;
    virtual int selectedListEntry(const QString& control) const = 0;
    // The blind face shown in PicBlind, drawn at the window's device pixel ratio.
    virtual void setBlindFace(const QImage& face) = 0;
    virtual double devicePixelRatio() const { return 1.0; }
};

// Stands in while no window is attached: what the commands do to it goes
// nowhere, and what they read of it is a window that is not there.
class NoEditorWindow final : public NoToolWindow<EditorWindowPort> {
  public:
    void create(int, int) override {}
    bool isOpen() const override { return false; }
    void setInnerWidth(int) override {}
    QRect tabRect() const override { return {}; }
    int currentTab() const override { return 0; }
    void setCurrentTab(int) override {}
    void setFrameVisible(int, bool) override {}
    void setText(const QString&, const QString&) override {}
    void setChecked(const QString&, bool) override {}
    bool isChecked(const QString&) const override { return false; }
    void setColor(const QString&, std::int32_t) override {}
    void setListEntries(const QString&, const QStringList&, int) override {}
    void selectListEntry(const QString&, int) override {}
    int selectedListEntry(const QString&) const override { return -1; }
    void setBlindFace(const QImage&) override {}
};

} // namespace tess
