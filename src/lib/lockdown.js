function suppressDeveloperKeys(event) {
  const key = (event.key || "").toLowerCase();
  const ctrl = event.ctrlKey || event.metaKey;
  const opensTools = event.key === "F12" || (ctrl && event.shiftKey && ["i", "j", "c"].includes(key));
  const showsSource = ctrl && !event.shiftKey && key === "u";
  if (!opensTools && !showsSource) return;
  event.preventDefault();
  event.stopImmediatePropagation();
}

window.addEventListener("contextmenu", (event) => event.preventDefault(), true);
window.addEventListener("keydown", suppressDeveloperKeys, true);
