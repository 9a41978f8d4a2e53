# Registers the program's own completion: at each Tab, the words up to the
# cursor go to the program as its arguments, with $env:ARGOT_REQUEST set to
# 'powershell'; its answer comes back as data: a line of directives, then a
# candidate per line with a tab before its description, shown as the
# tooltip. Nothing from the line or the answer is evaluated.

Register-ArgumentCompleter -Native -CommandName ARGOT_PROGRAM -ScriptBlock {
    param($wordToComplete, $commandAst, $cursorPosition)
    $elements = $commandAst.CommandElements
    $words = [System.Collections.Generic.List[string]]::new()
    $partial = ''
    # What the candidates keep of the word in front of the text that Tab
    # replaces: after a comma, PowerShell replaces only the last piece.
    $head = ''
    function Get-Value($element) {
        if ($element -is [System.Management.Automation.Language.StringConstantExpressionAst]) { return $element.Value }
        if ($element -is [System.Management.Automation.Language.ArrayLiteralAst]) {
            return (@($element.Elements | ForEach-Object { Get-Value $_ }) -join ',')
        }
        return $element.Extent.Text
    }
    for ($i = 1; $i -lt $elements.Count; $i++) {
        $element = $elements[$i]
        if ($element.Extent.StartOffset -ge $cursorPosition) { break }
        $value = Get-Value $element
        if ($element.Extent.EndOffset -ge $cursorPosition) {
            $partial = $value
            if ($element -is [System.Management.Automation.Language.ArrayLiteralAst]) {
                $pieces = @($element.Elements)
                $head = (@($pieces[0..($pieces.Count - 2)] | ForEach-Object { Get-Value $_ }) -join ',') + ','
            }
            break
        }
        $words.Add($value)
    }
    $words.Add($partial)
    $program = $elements[0].Extent.Text
    if ($elements[0] -is [System.Management.Automation.Language.StringConstantExpressionAst]) {
        $program = $elements[0].Value
    }
    # Started directly, not through PowerShell's call operator, which would
    # expand * and ~ in the words on Unix; the variable is set for the
    # program alone.
    $answer = @()
    try {
        $path = (Get-Command -CommandType Application -Name $program -ErrorAction Stop | Select-Object -First 1).Source
        $start = [System.Diagnostics.ProcessStartInfo]::new($path)
        foreach ($word in $words) { $start.ArgumentList.Add($word) }
        $start.UseShellExecute = $false
        $start.RedirectStandardOutput = $true
        $start.RedirectStandardError = $true
        $start.StandardOutputEncoding = [System.Text.UTF8Encoding]::new($false)
        $start.Environment['ARGOT_REQUEST'] = 'powershell'
        $process = [System.Diagnostics.Process]::Start($start)
        $null = $process.StandardError.ReadToEndAsync()
        $text = $process.StandardOutput.ReadToEnd()
        $process.WaitForExit()
        if ($text) { $answer = @($text -split "`r?`n") }
    } catch {
        $answer = @()
    }
    if ($answer.Count -eq 0) { return }
    $directives = " $($answer[0]) "
    $entries = @($answer | Select-Object -Skip 1 | Where-Object { $_ -ne '' })
#if:dxn
    # A value of a declared kind: its folders or commands, after --name= when
    # joined to its option; else the word kept as it is, since PowerShell
    # completes file names where nothing is offered.
    if ($directives -match ' (dirs|commands|nofiles) ') {
        $before, $value = '', $partial
        if ($partial -match '^(-[^=]*=)(.*)$') { $before, $value = $Matches[1], $Matches[2] }
        $offered = [System.Collections.Generic.List[System.Management.Automation.CompletionResult]]::new()
        if ($directives -like '* dirs *') {
            foreach ($file in [System.Management.Automation.CompletionCompleters]::CompleteFilename($value)) {
                if ($file.ResultType -ne 'ProviderContainer') { continue }
                $text = $before + $file.CompletionText
                $offered.Add([System.Management.Automation.CompletionResult]::new($text, $text, 'ParameterValue', $file.ToolTip))
            }
        }
        if ($directives -like '* commands *') {
            $pattern = [System.Management.Automation.WildcardPattern]::Escape($value) + '*'
            $seen = [System.Collections.Generic.HashSet[string]]::new([System.StringComparer]::Ordinal)
            foreach ($command in Get-Command -CommandType Application -Name $pattern -ErrorAction Ignore) {
                if (-not $seen.Add($command.Name)) { continue }
                $word = $before + $command.Name
                $text = if ($word -match '^[\w./:=+%\\-]+$') { $word } else { "'" + ($word -replace "['\u2018\u2019\u201a\u201b]", '$0$0') + "'" }
                $offered.Add([System.Management.Automation.CompletionResult]::new($text, $word, 'ParameterValue', $command.Source))
            }
        }
        if ($offered.Count -eq 0) {
            $same = if ($wordToComplete) { $wordToComplete } else { ' ' }
            $offered.Add([System.Management.Automation.CompletionResult]::new($same, $same, 'ParameterValue', $same))
        }
        return $offered
    }
#endif
    # A value joined to its option: PowerShell would complete the whole word
    # as a file name, so the files are those of the value, after --name=.
    if ($directives -match ' (files|dirs) ' -and $partial -match '^(-[^=]*=)(.*)$') {
        $option, $value = $Matches[1], $Matches[2]
        foreach ($file in [System.Management.Automation.CompletionCompleters]::CompleteFilename($value)) {
            if ($directives -like '* dirs *' -and $file.ResultType -ne 'ProviderContainer') { continue }
            $text = $option + $file.CompletionText
            [System.Management.Automation.CompletionResult]::new($text, $text, 'ParameterValue', $file.ToolTip)
        }
    }
    # With nothing to offer, PowerShell completes file names of its own: it
    # has no answer for "nothing" (an empty result is taken as "not known").
    # Else in the order of the words' characters, as the static script lists them.
    if ($directives -notlike '* keep-order *') {
        $keys = [string[]]@($entries | ForEach-Object { ($_ -split "`t", 2)[0] })
        $sorted = [string[]]$entries
        [Array]::Sort($keys, $sorted, [System.StringComparer]::Ordinal)
        $entries = $sorted
    }
    foreach ($entry in $entries) {
        $word, $about = $entry -split "`t", 2
        if (-not $word.StartsWith($head, [System.StringComparison]::Ordinal)) { continue }
        $word = $word.Substring($head.Length)
        # Quoted as a literal word unless it is one already.
        $text = if ($word -match '^[\w./:=+%\\-]+$') {
            $word
        } else {
            "'" + ($word -replace "['\u2018\u2019\u201a\u201b]", '$0$0') + "'"
        }
        $tip = if ($about) { $about } else { $word }
        [System.Management.Automation.CompletionResult]::new($text, $word, 'ParameterValue', $tip)
    }
}
