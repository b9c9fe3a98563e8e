"""Pasting into the main window's text boxes from programs that misbehave: a clipboard or primary selection
owner that never answers costs the window at most a moment, whichever way the paste is asked for (the keys,
the middle button, the text's menu), and a long unbroken line pasted into the test text leaves the window
answering at once. Points are the window's client coordinates."""

import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import XDisplay, expect_equal, poll, run_scenarios  # noqa: E402

HEIGHT_TOGGLE = (349, 11)  # SpeedButton2, "Get web color": 75 <-> 152 high
SHORT, TALL = 75, 152
TEST_TEXT_POINT = (60, 40)
TEST_TEXT = (2, 2, 90, 70)  # inside the memo's border
CODE_BOX_POINT = (378, 61)  # Edit2
# The program waits about a second for an owner; Qt alone waited 5 s a request.
ANSWER_DEADLINE_S = 2.5
LONG_LINE_BYTES = 3 << 20
SILENT_OWNER_LINE = "does not answer; nothing is pasted from it"


def keys(server, *names):
    server.run("xdotool", "key", "--delay", "30", *names)


def answers(server, app, what):
    """The height toggle changes the window's height, within ANSWER_DEADLINE_S of the click."""
    before = app.geometry().height
    server.click(*app.screen_point(*HEIGHT_TOGGLE))
    wanted = TALL if before == SHORT else SHORT
    app.wait_geometry(lambda g: g.height == wanted, f"the window to answer {what}", ANSWER_DEADLINE_S)


def silent_owner_scenario(selection, point, button, key_names):
    def scenario(server, app):
        owner = XDisplay(server.display)
        try:
            owner.own_silently(selection)
            if point:
                server.click(*app.screen_point(*point), button=button)
            if key_names:
                keys(server, *key_names)
            answers(server, app, f"after a paste from a {selection} owner that never answers")
            if point:
                said = poll(app.output, lambda out: SILENT_OWNER_LINE in out, "the silent owner named")
                expect_equal(said.count("huewick:"), 1, f"lines the program said: {said!r}")
        finally:
            owner.close()

    return scenario


SILENT_OWNER_CASES = {
    "taking_the_clipboard": ("CLIPBOARD", None, None, ()),  # Qt is told of the new owner
    "ctrl_v_in_the_test_text": ("CLIPBOARD", TEST_TEXT_POINT, 1, ("ctrl+v",)),
    "shift_insert_in_the_test_text": ("CLIPBOARD", TEST_TEXT_POINT, 1, ("shift+Insert",)),
    "middle_click_in_the_test_text": ("PRIMARY", TEST_TEXT_POINT, 2, ()),
    "menu_of_the_test_text": ("CLIPBOARD", TEST_TEXT_POINT, 3, ()),
    "ctrl_v_in_a_code_box": ("CLIPBOARD", CODE_BOX_POINT, 1, ("ctrl+v",)),
    "middle_click_in_a_code_box": ("PRIMARY", CODE_BOX_POINT, 2, ()),
    "menu_of_a_code_box": ("CLIPBOARD", CODE_BOX_POINT, 3, ()),
}


def light_pixels(server, app):
    x, y, width, height = TEST_TEXT
    g = app.geometry()
    pixels = server.screenshot().pixels(g.x + x, g.y + y, width, height)
    return sum(1 for pixel in pixels if min(pixel) >= 128)


def long_unbroken_line_in_the_test_text(server, app):
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as out:
        out.write("W" * LONG_LINE_BYTES)
    try:
        server.spawn([shutil.which("xclip"), "-quiet", "-selection", "clipboard", "-i", out.name])
        poll(lambda: len(server.clipboard() or ""), lambda n: n == LONG_LINE_BYTES, "the long line offered")
    finally:
        os.unlink(out.name)
    before = light_pixels(server, app)
    server.click(*app.screen_point(*TEST_TEXT_POINT))
    keys(server, "ctrl+a", "ctrl+v")
    poll(lambda: light_pixels(server, app) - before, lambda grew: grew > 200, "the line in the test text")
    answers(server, app, "after a long unbroken line was pasted")


SCENARIOS = {
    **{f"silent_owner_{name}": silent_owner_scenario(*case) for name, case in SILENT_OWNER_CASES.items()},
    "long_unbroken_line_in_the_test_text": long_unbroken_line_in_the_test_text,
}

if __name__ == "__main__":
    run_scenarios(SCENARIOS)
