// The workbench page: renders what the native side sends and posts the
// user's requests back to it. Plain script, no network, no storage.
'use strict';

(() => {
  const KINDS = ['scenario', 'web', 'appkit', 'live', 'simulator'];
  // The members a check of each kind may hold.
  const KIND_KEYS = {
    scenario: ['name', 'kind', 'scenario', 'colorScheme', 'reducedMotion', 'matrix'],
    web: ['name', 'kind', 'url', 'expectText', 'runner', 'subject', 'width', 'height', 'colorScheme',
      'reducedMotion', 'matrix'],
    appkit: ['name', 'kind', 'runner', 'subject', 'denySystemAccess', 'colorScheme', 'reducedMotion', 'matrix'],
    live: ['name', 'kind', 'pid', 'surface', 'expectText'],
    simulator: ['name', 'kind', 'device', 'bundleId', 'expectText', 'colorScheme', 'reducedMotion', 'contentSize',
      'matrix'],
  };
  // The fields the editor shows, by kind (web by source).
  const KIND_FIELDS = {
    scenario: [['scenario', 'Scenario', 'text']],
    'web:renderer': [['runner', 'Runner', 'text'], ['subject', 'Subject', 'text']],
    'web:url': [['url', 'URL', 'text'], ['expectText', 'Expected text', 'text']],
    appkit: [['runner', 'Runner', 'text'], ['subject', 'Subject', 'text']],
    live: [['pid', 'Process id', 'number'], ['surface', 'Surface', 'text'], ['expectText', 'Expected text', 'text']],
    simulator: [['device', 'Device', 'text'], ['bundleId', 'Bundle id', 'text'], ['expectText', 'Expected text', 'text']],
  };
  const WEB_SOURCE_KEYS = { renderer: ['runner', 'subject'], url: ['url', 'expectText'] };
  const NUMBER_KEYS = new Set(['pid', 'width', 'height']);
  const TEXTS = {
    connecting: 'Connecting…',
    connected: 'Engine connected',
    saved: 'No unsaved changes',
    unsaved: 'Unsaved changes',
    saving: 'Saving…',
    notSaved: 'Not saved',
    noRun: 'No run yet',
    running: 'Running',
    noProjects: 'No projects yet',
    noHistory: 'No runs yet',
    noReport: 'No report yet',
    flowRunning: 'Running the flow…',
    flowRecording: 'Recording the flow…',
  };
  const MAX_ERRORS = 5;

  const $ = (id) => document.getElementById(id);
  const reducedMotion = window.matchMedia('(prefers-reduced-motion: reduce)');
  const settings = window.quorbeluiSettings || { docsAvailable: false, feedbackAvailable: false };

  const model = {
    connected: false,
    version: '',
    projects: [],
    selectedProject: null,
    history: [],
    savedChecks: [],
    draft: [],
    sources: [],
    dirty: false,
    saving: false,
    running: false,
    runAnswered: false,
    report: null,
    reportBeforeRun: null,
    flowPending: false,
    stage: 'idle',
    view: 'overview',
  };

  // The view gives the page's own document its poster; without one (a frame,
  // a browser) nothing is sent.
  function post(action, fields) {
    if (typeof window.quorbeluiPost === 'function') window.quorbeluiPost(Object.assign({ action }, fields || {}));
  }

  function element(tag, props, children) {
    const node = document.createElement(tag);
    if (props) {
      for (const [key, value] of Object.entries(props)) {
        if (key === 'text') node.textContent = value;
        else if (key === 'dataset') Object.assign(node.dataset, value);
        else if (key === 'className') node.className = value;
        else if (value !== undefined && value !== null) node.setAttribute(key, value);
      }
    }
    for (const child of children || []) node.append(child);
    return node;
  }

  const copy = (value) => JSON.parse(JSON.stringify(value));

  // ---- views

  function showView(name) {
    model.view = name;
    for (const section of document.querySelectorAll('main > .view')) section.hidden = section.id !== 'view-' + name;
    for (const button of document.querySelectorAll('nav [data-view]'))
      button.setAttribute('aria-current', button.dataset.view === name ? 'page' : 'false');
  }

  // ---- errors

  function showError(message) {
    const list = $('error-list');
    const item = element('li', { text: String(message) });
    const dismiss = element('button', { type: 'button', 'aria-label': 'Dismiss', text: '×' });
    dismiss.addEventListener('click', () => item.remove());
    item.append(dismiss);
    list.append(item);
    while (list.children.length > MAX_ERRORS) list.firstElementChild.remove();
  }

  // ---- overview

  function renderProjects() {
    const list = $('project-list');
    list.replaceChildren();
    if (model.projects.length === 0) list.append(element('li', { className: 'empty', text: TEXTS.noProjects }));
    for (const project of model.projects) {
      const button = element('button', {
        type: 'button',
        className: 'project-button',
        title: project.path,
        'aria-pressed': project.path === model.selectedProject ? 'true' : 'false',
        text: project.name || project.path,
      });
      button.addEventListener('click', () => {
        if (project.path !== model.selectedProject) post('selectProject', { project: project.path });
      });
      list.append(element('li', null, [button]));
    }
    $('add-project').disabled = model.running;
    $('project-path').textContent = model.selectedProject === null ? '' : model.selectedProject;
  }

  function renderControls() {
    const canRun = model.connected && !model.running && !model.saving && model.selectedProject !== null;
    $('run-checks').disabled = !canRun;
    $('run-matrix').disabled = !canRun;
    $('cancel-run').disabled = !model.running;
    $('save-checks').disabled = model.running || model.saving;
    renderMotion();
  }

  // The lens moves while a run runs, unless the user asked for reduced
  // motion. The preference is read from the media query list when a run
  // starts or ends rather than left to the style sheet: the engine may keep a
  // style sheet's answer, and send no change event, after the setting changes.
  function renderMotion() {
    document.body.classList.toggle('animated', model.running && !reducedMotion.matches);
  }

  function setStage(status, text) {
    const stage = $('verification-stage');
    model.stage = status;
    stage.dataset.status = status;
    stage.textContent = text;
  }

  function findingsOf(entry) {
    return (entry && entry.quorbel && Array.isArray(entry.quorbel.findings)) ? entry.quorbel.findings : [];
  }

  function renderReport() {
    const target = $('report');
    target.replaceChildren();
    const report = model.report;
    if (!report) {
      target.append(element('p', { className: 'empty', text: TEXTS.noReport }));
      return;
    }
    if (report.error) target.append(element('p', { className: 'report-error', text: report.error }));
    const checks = element('ul', { className: 'report-checks' });
    for (const entry of report.checks || []) {
      const findings = element('ul', { className: 'findings' });
      for (const finding of findingsOf(entry)) {
        const words = [finding.severity, finding.rule, finding.message].filter((w) => w).join(' · ');
        findings.append(element('li', { className: 'finding-node', title: finding.nodeID || '', text: words }));
      }
      const heading = [entry.name, entry.status, entry.quorbel ? entry.quorbel.scenario : ''].filter((w) => w);
      checks.append(element('li', { className: 'report-check', dataset: { status: entry.status || '' } }, [
        element('strong', { text: heading.join(' — ') }),
        ...(entry.error ? [element('p', { className: 'report-error', text: entry.error })] : []),
        ...(findings.childElementCount ? [findings] : []),
      ]));
    }
    target.append(checks);
  }

  function startRun(matrix) {
    if ($('run-checks').disabled) return;
    model.running = true;
    model.runAnswered = false;
    // The report shown belongs to an earlier run: it goes until this run's
    // own arrives, and comes back when the run is refused.
    model.reportBeforeRun = model.report;
    model.report = null;
    renderReport();
    $('run-progress').textContent = '';
    setStage('running', TEXTS.running);
    renderControls();
    renderProjects();
    post('run', { matrix });
  }

  // ---- checks editor

  function webSource(index) {
    const check = model.draft[index];
    if (model.sources[index]) return model.sources[index];
    return ('runner' in check || 'subject' in check) ? 'renderer' : 'url';
  }

  function fieldsOf(index) {
    const check = model.draft[index];
    if (check.kind === 'web') return KIND_FIELDS['web:' + webSource(index)];
    return KIND_FIELDS[check.kind] || [];
  }

  function markDirty() {
    model.dirty = true;
    $('save-status').textContent = TEXTS.unsaved;
  }

  function textInput(index, key, label, type) {
    const id = 'check-' + index + '-' + key;
    const value = model.draft[index][key];
    const input = element('input', { id, type, autocomplete: 'off' });
    input.value = value === undefined || value === null ? '' : String(value);
    return element('label', { for: id }, [element('span', { text: label }), input]);
  }

  function selectInput(index, key, label, options, value) {
    const id = 'check-' + index + '-' + key;
    const select = element('select', { id }, options.map((o) => element('option', { value: o, text: o })));
    select.value = value;
    return element('label', { for: id }, [element('span', { text: label }), select]);
  }

  function renderCheck(index) {
    const check = model.draft[index];
    const fields = [textInput(index, 'name', 'Name', 'text'),
      selectInput(index, 'kind', 'Kind', KINDS, check.kind)];
    if (check.kind === 'web') fields.push(selectInput(index, 'source', 'Source', ['renderer', 'url'], webSource(index)));
    for (const [key, label, type] of fieldsOf(index)) fields.push(textInput(index, key, label, type));
    const remove = element('button', { type: 'button', className: 'remove-check', text: 'Remove' });
    remove.dataset.index = String(index);
    fields.push(remove);
    return element('fieldset', { className: 'check', dataset: { index: String(index) } }, fields);
  }

  function renderChecks() {
    const list = $('checks-list');
    list.replaceChildren(...model.draft.map((_, index) => renderCheck(index)));
    if (!model.dirty && !model.saving) $('save-status').textContent = TEXTS.saved;
  }

  function editField(target) {
    const match = /^check-(\d+)-(\w+)$/.exec(target.id || '');
    if (!match) return false;
    const index = Number(match[1]);
    const key = match[2];
    const check = model.draft[index];
    if (!check) return false;
    if (key === 'kind') {
      check.kind = target.value;
      model.sources[index] = undefined;
    } else if (key === 'source') {
      model.sources[index] = target.value;
      for (const dropped of WEB_SOURCE_KEYS[target.value === 'url' ? 'renderer' : 'url']) delete check[dropped];
    } else if (NUMBER_KEYS.has(key)) {
      if (target.value === '') delete check[key];
      else check[key] = Number(target.value);
    } else {
      check[key] = target.value;
    }
    markDirty();
    return key === 'kind' || key === 'source';
  }

  // What a save sends: every member the kind (and a web check's source)
  // allows, untouched ones included; emptied optional texts left out.
  function savedChecks() {
    return model.draft.map((check, index) => {
      const allowed = new Set(KIND_KEYS[check.kind] || ['name', 'kind']);
      if (check.kind === 'web') for (const key of WEB_SOURCE_KEYS[webSource(index) === 'url' ? 'renderer' : 'url'])
        allowed.delete(key);
      const out = {};
      for (const [key, value] of Object.entries(check)) {
        if (!allowed.has(key)) continue;
        if (value === '' && key !== 'name' && key !== 'kind') continue;
        out[key] = value;
      }
      return out;
    });
  }

  function saveChecks() {
    model.saving = true;
    $('save-status').textContent = TEXTS.saving;
    renderControls();
    post('saveChecks', { checks: savedChecks() });
  }

  // ---- history

  function renderHistory() {
    const list = $('history-list');
    list.replaceChildren();
    if (model.history.length === 0) list.append(element('li', { className: 'empty', text: TEXTS.noHistory }));
    model.history.forEach((entry) => {
      const open = element('button', { type: 'button', text: 'Open report' });
      open.addEventListener('click', () => {
        model.report = entry.report;
        setStage(entry.report.status, 'Report: ' + entry.report.status);
        renderReport();
        showView('overview');
      });
      const project = model.projects.find((p) => p.path === entry.project);
      list.append(element('li', { className: 'history-row', dataset: { status: entry.status } }, [
        element('span', { className: 'history-status', text: entry.status }),
        element('span', { className: 'history-project', title: entry.project,
          text: project ? project.name : entry.project }),
        element('time', { text: String(entry.timestamp) }),
        open,
      ]));
    });
  }

  // ---- setup

  function renderSetup(status) {
    $('setup-cli').textContent = status.cliInstalled
      ? 'The command-line program is installed in ' + status.cliInstallDir + '.'
      : 'The command-line program is not installed yet (' + status.cliInstallDir + ').';
    const agents = $('setup-agents');
    agents.replaceChildren();
    for (const agent of status.agents || []) {
      const box = element('input', { type: 'checkbox', value: agent.id });
      // Detected agents come chosen; any other may be chosen by hand.
      box.checked = agent.detected && !agent.configured;
      const state = agent.configured ? 'configured' : agent.detected ? 'detected' : 'not detected';
      agents.append(element('li', { className: 'setup-agent' }, [
        element('label', null, [box, ' ' + agent.name + ' (' + state + ')']),
      ]));
    }
  }

  // ---- messages from the native side

  function applyState(message) {
    model.connected = true;
    model.version = message.version || '';
    model.projects = message.projects || [];
    const selected = message.selectedProject === undefined ? null : message.selectedProject;
    // Another project's checks replace whatever was being edited.
    if (selected !== model.selectedProject) model.dirty = false;
    model.selectedProject = selected;
    model.history = message.history || [];
    model.savedChecks = message.checks || [];
    if (model.saving || !model.dirty) {
      model.draft = copy(model.savedChecks);
      model.sources = [];
      model.dirty = false;
      model.saving = false;
    }
    $('connection-label').textContent = TEXTS.connected;
    renderProjects();
    renderChecks();
    renderHistory();
    renderControls();
  }

  const handlers = {
    state: applyState,
    error(message) {
      showError(message.message);
      // The flow asked for ended in this error.
      if (model.flowPending) {
        model.flowPending = false;
        $('flow-status').textContent = '';
      }
      if (model.saving) {
        model.saving = false;
        $('save-status').textContent = TEXTS.notSaved;
      }
      // A run the native side refused ends before it began.
      if (model.running && !model.runAnswered) {
        model.running = false;
        model.report = model.reportBeforeRun;
        if (model.report) setStage(model.report.status, 'Report: ' + model.report.status);
        else setStage('idle', TEXTS.noRun);
        renderReport();
      }
      renderControls();
      renderProjects();
    },
    progress(message) {
      model.runAnswered = true;
      $('run-progress').textContent = (message.index + 1) + ' of ' + message.total + ': ' + message.name + ' — ' +
        message.status;
    },
    result(message) {
      model.running = false;
      model.runAnswered = true;
      model.report = message.report;
      setStage(message.report.status, 'Report: ' + message.report.status);
      renderReport();
      renderControls();
      renderProjects();
    },
    exportResult(message) {
      const r = message.result;
      $('export-receipt').textContent = r.format + ' report written to ' + r.path + ' (' + r.byteCount + ' bytes)' +
        (r.copiedToClipboard ? ', copied to the clipboard.' : '.');
    },
    flowTrace(message) {
      model.flowPending = false;
      const text = JSON.stringify(message.trace, null, 2);
      $('flow-status').textContent = 'Flow finished.';
      $('flow-trace').textContent = text.length > 20000 ? text.slice(0, 20000) + '\n…' : text;
    },
    flowRecorded(message) {
      $('flow-status').textContent = 'Flow recorded' + (message.path ? ': ' + message.path : '.');
    },
    setup(message) {
      if (message.mode === 'closed') {
        showView('overview');
        return;
      }
      if (message.status) renderSetup(message.status);
      showView('setup');
    },
    setupResult(message) {
      const r = message.result;
      const agents = (r.connectedAgents || []).join(', ') || 'none';
      $('setup-result').textContent = 'Installed ' + r.cliPath + '. Connected agents: ' + agents + '.';
      if (r.status) renderSetup(r.status);
    },
    setupError(message) {
      $('setup-result').textContent = message.message;
      showError(message.message);
    },
  };

  // A flow run or recording starts: what an earlier one showed goes.
  function startFlow(status) {
    model.flowPending = true;
    $('flow-status').textContent = status;
    $('flow-trace').textContent = '';
  }

  function receive(message) {
    if (!message || typeof message.type !== 'string') return;
    const handler = handlers[message.type];
    if (handler) handler(message);
  }

  // ---- wiring

  function wire() {
    for (const button of document.querySelectorAll('nav [data-view]'))
      button.addEventListener('click', () => {
        // The set-up view shows the installation as it is now.
        if (button.dataset.view === 'setup') post('openSetup');
        showView(button.dataset.view);
      });
    $('add-project').addEventListener('click', () => post('chooseProject'));
    $('run-checks').addEventListener('click', () => startRun(false));
    $('run-matrix').addEventListener('click', () => startRun(true));
    $('cancel-run').addEventListener('click', () => post('cancel'));

    const form = $('checks-form');
    const onEdit = (event) => {
      if (editField(event.target)) renderChecks();
    };
    form.addEventListener('input', onEdit);
    form.addEventListener('change', onEdit);
    form.addEventListener('submit', (event) => {
      event.preventDefault();
      saveChecks();
    });
    form.addEventListener('click', (event) => {
      const index = event.target.dataset ? event.target.dataset.index : undefined;
      if (!event.target.classList.contains('remove-check') || index === undefined) return;
      model.draft.splice(Number(index), 1);
      model.sources.splice(Number(index), 1);
      markDirty();
      renderChecks();
    });
    $('add-check').addEventListener('click', () => {
      model.draft.push({ name: 'New check', kind: 'scenario', scenario: '' });
      markDirty();
      renderChecks();
    });

    for (const button of document.querySelectorAll('[data-format]'))
      button.addEventListener('click', () => post('exportReport', { format: button.dataset.format }));

    $('flow-run-form').addEventListener('submit', (event) => {
      event.preventDefault();
      const path = $('flow-path').value.trim();
      startFlow(TEXTS.flowRunning);
      post('runFlowFile', path ? { path } : {});
    });
    $('flow-choose').addEventListener('click', () => post('runFlowFile'));
    $('flow-record-form').addEventListener('submit', (event) => {
      event.preventDefault();
      const fields = {};
      for (const key of ['name', 'scenario', 'url', 'app', 'expectText']) {
        const value = $('record-' + key).value.trim();
        if (value) fields[key] = value;
      }
      fields.live = $('record-live').checked;
      const duration = Number($('record-duration').value);
      if ($('record-duration').value !== '' && Number.isFinite(duration)) fields.duration = duration;
      fields.actions = $('record-actions').value.split('\n').map((l) => l.trim()).filter((l) => l);
      startFlow(TEXTS.flowRecording);
      post('recordFlow', fields);
    });

    $('setup-install').addEventListener('click', () => {
      const targets = Array.from(document.querySelectorAll('#setup-agents input:checked')).map((b) => b.value);
      post('installSetup', { targets, installCLI: $('setup-install-cli').checked });
    });
    $('setup-skip').addEventListener('click', () => post('completeSetup'));

    const docs = $('open-docs');
    const feedback = $('open-feedback');
    docs.disabled = !settings.docsAvailable;
    feedback.disabled = !settings.feedbackAvailable;
    docs.addEventListener('click', () => post('openDocs'));
    feedback.addEventListener('click', () => post('openFeedback'));
  }

  reducedMotion.addEventListener('change', renderMotion);
  window.quorbelui = Object.freeze({ receive });
  $('connection-label').textContent = TEXTS.connecting;
  wire();
  showView('overview');
  renderReport();
  renderControls();
  post('ready');
})();
