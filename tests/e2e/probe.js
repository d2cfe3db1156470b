// Lets a test run scripts in a real page. The test leaves them as numbered loose files; the results go back as
// addresses, through the link opener, to the test's own xdg-open.
window.callbackValues = [];

(async () => {
  for (;;) {
    const number = Number(sessionStorage.probesRun ?? 0);
    const address = `/probe/${number}.js`;
    if (!(await fetch(address, { method: "HEAD" })).ok) {
      await new Promise((resolve) => setTimeout(resolve, 5));
      continue;
    }
    sessionStorage.probesRun = number + 1;
    const outcome = await import(address)
      .then((module) => module.default())
      .then((value) => ({ value: value ?? null }), (error) => ({ error: String(error) }));
    const url = `https://probe.test/${number}?${encodeURIComponent(JSON.stringify(outcome))}`;
    await window.__qwkBridge.invoke("qwk_open_external", { url });
    if (window.afterProbe) return window.afterProbe();
  }
})();
