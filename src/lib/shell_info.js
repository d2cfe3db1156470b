// Opens the function that holds the whole start-up script. The other pieces follow inside it.
(function () {
if (window.__qwk) return;
Object.defineProperty(window, "__qwk", { value: Object.freeze(SHELL_INFO) });
