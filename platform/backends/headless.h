// The headless backend: no window, input from a script, a virtual clock.
// Each time the program polls the keyboard or the mouse, the next step of the script is
// applied, once the program has taken in the step before: after a step, the next one
// waits until the program has polled again and found nothing new (it then waits for an
// event). A key goes into the keyboard buffer and waits there until it is read. Steps
// that only look at the screen (shot, screen, expect) are applied together with the step
// that follows them. The button of a `click` or `rclick` is down for the one poll that
// applies the step and comes up at the next poll, as a human click is seen by a loop that
// reads the button state; that release counts as a step of its own. The clock moves only by DELAY, `wait` steps and the waits of polls
// that found nothing (wait_event moves it by its time).
// When the steps are used up and the program has taken in the last one, input_exhausted
// is true: the next key wait ends the run with exit code 70, and so does a loop that
// polls only the mouse once a minute of the virtual clock has passed with no key waiting.
// A failed `expect` ends the run with exit code 71, a shot or screen file that cannot be
// written with 74; each with a line on standard error naming the script line.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/backends/script.h"

namespace pc {

// `script_name` names the script in messages.
std::unique_ptr<Backend> make_headless_backend(std::vector<ScriptStep> steps,
                                               std::string script_name);

// The headless backend of a script file (empty: no input at all). The whole script is
// checked first: a file that cannot be read (not a regular file, larger than
// INPUT_FILE_LIMIT) or a malformed line ends the run with 64 and a line that says why.
std::unique_ptr<Backend> make_script_backend(const std::string& script_path);

}  // namespace pc
