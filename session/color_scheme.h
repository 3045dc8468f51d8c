#pragma once
// The colours of the program's screens, named by what each marks. In the two-colour mode all
// of them show as its one foreground: UseColor leaves the colour alone there, and the
// framebuffer maps every colour but the background to it.

namespace ovcurve {

inline constexpr int kBackgroundColor = 0;  // what a clear leaves; the graph's area under its grid
inline constexpr int kFrameColor = 4;       // the panel's and the graph's frames, and the grid
inline constexpr int kBoxColor = 9;         // the double frames of the dialog boxes and help page
inline constexpr int kCommandColor = 10;    // the command legend, and the curve's markers
// Prompts and dialog texts, the title block, the help page's text, the axis legends and the
// decade labels.
inline constexpr int kPromptColor = 11;
inline constexpr int kFatalErrorColor = 12;  // the banner of the error that ends the run
inline constexpr int kLabelColor = 13;       // the settings' labels on the panel
// The key echoed, the field being edited, each setting's key on its label, the help page's
// heading and footer.
inline constexpr int kEntryColor = 14;
// Values on the panel, accepted entries, the error's number, and the trip curve.
inline constexpr int kValueColor = 15;

}  // namespace ovcurve
